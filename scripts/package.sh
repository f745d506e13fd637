#!/usr/bin/env bash
# Installs what is missing, builds the program and makes its Debian package
# in build/package/ (the "release" CMake preset).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
# The .deb's members take their modes from files CPack writes under the umask.
umask 022
cpack --preset release
ls build/package/*.deb
