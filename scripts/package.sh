#!/usr/bin/env bash
# Installs what is missing, builds the program and makes its Debian package
# in build/package/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DJOSEPHUS_WINDOW=ON
cmake --build build/release -j "$(nproc)"
cpack --config build/release/CPackConfig.cmake -B build/package
ls build/package/*.deb
