#!/usr/bin/env bash
# Installs what is missing, cross-compiles the core and its tests for 64-bit
# Windows with MinGW-w64 and runs the tests under Wine, in build/windows-core
# (the windows-core presets). The window layer needs Qt for Windows and is
# left out.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
# The tests are console programs: Wine runs them with no display. The test
# preset sets Wine's prefix beside the build; a CTest fixture makes it.
unset DISPLAY WAYLAND_DISPLAY
cmake --workflow --preset windows-core
