#!/usr/bin/env bash
# Installs what is missing for the program alone, builds it in
# build/program (the "program" CMake preset) and opens its window.
# The window needs a graphical session; without one this says so before it
# builds the program. Usage: run.sh [--check-display]
# (--check-display: only say whether the window could open, and exit)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh run
cmake --preset program
# Whether the window can open here at all, asked before the build of minutes
# that could not open it: the program's own opening of the display, built
# alone in seconds. It says why not in one line.
cmake --build --preset program --target display_check >/dev/null
build/program/window/display_check
[ "${1:-}" != --check-display ] || exit 0

cmake --build --preset program
exec build/program/window/josephus
