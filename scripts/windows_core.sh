#!/usr/bin/env bash
# Installs what is missing, cross-compiles the core and its tests for 64-bit
# Windows with MinGW-w64 and runs the tests under Wine, in build/windows-core
# (the windows-core presets). The window layer needs Qt for Windows and is
# left out.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

# Wine keeps its Windows installation beside the build and runs with no
# display; Mono and Gecko are not needed by console programs. The test
# preset sets the same variables.
export WINEPREFIX=$PWD/build/windows-core/wineprefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES='mscoree,mshtml='
unset DISPLAY WAYLAND_DISPLAY
trap 'wineserver -k 2>/dev/null || true' EXIT
# The first run creates the installation (half a minute), kept out of the
# tests' time limits. Only 64-bit Wine is needed, so the one complaint about a
# missing 32-bit rundll32 is expected.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  wineboot --init
  wineserver --wait
fi
cmake --workflow --preset windows-core
