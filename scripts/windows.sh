#!/usr/bin/env bash
# Installs what is missing, builds Qt for Windows once per machine
# (scripts/windows_qt.sh, kept in the user's cache), then cross-compiles the
# program and its tests for 64-bit Windows and runs them under Wine: the
# window suites, a game played by mouse, and the installer installed, run
# and uninstalled (the windows presets, in build/windows).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
start=$SECONDS
echo "Qt for Windows: $(scripts/windows_qt.sh) ($((SECONDS - start)) s)"
cmake --workflow --preset windows
