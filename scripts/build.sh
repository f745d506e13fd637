#!/usr/bin/env bash
# Installs what is missing and builds the optimised tree in build/release.
# Usage: build.sh [CMAKE BUILD ARGUMENTS...], e.g. --target josephus
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DJOSEPHUS_WINDOW=ON
cmake --build build/release -j "$(nproc)" "$@"
