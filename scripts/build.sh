#!/usr/bin/env bash
# Installs what is missing and builds the optimised tree in build/release
# (the "release" CMake preset).
# Usage: build.sh [CMAKE BUILD ARGUMENTS...], e.g. --target josephus
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
cmake --preset release
cmake --build --preset release "$@"
