#!/usr/bin/env bash
# Installs what is missing, builds the program and makes its Debian package
# in build/package/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
cpack --config build/release/CPackConfig.cmake -B build/package
ls build/package/*.deb
