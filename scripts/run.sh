#!/usr/bin/env bash
# Installs what is missing, builds the program and opens its window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DJOSEPHUS_WINDOW=ON
cmake --build build/release -j "$(nproc)" --target josephus
exec build/release/window/josephus
