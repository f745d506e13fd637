#!/usr/bin/env bash
# Installs what is missing, builds Qt for WebAssembly once per machine
# (scripts/web_qt.sh, kept in the user's cache), then builds the window as a
# web page, tests it in headless Chromium on 127.0.0.1 and packs it as a zip
# (the web presets, in build/web; the zip in build/web-package).
#
# Qt for WebAssembly is built from the source of the machine's own Qt, which
# must be Qt 6.8 or later, with the machine's emscripten. On a machine with
# an older Qt the whole stage runs inside the minimal Debian 13 system of
# scripts/in_debian.sh; its build tree is then build/debian-trixie/web.
set -euo pipefail
cd "$(dirname "$0")/.."

qt=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || echo 0)
if dpkg --compare-versions "$qt" lt 6.8~; then
  echo "Qt $qt here: building and testing inside Debian 13 (scripts/in_debian.sh trixie)"
  # Only the packages and Qt's source need the network; the tests run without it.
  scripts/in_debian.sh --network trixie -- sh -c 'scripts/deps.sh web && scripts/web_qt.sh >/dev/null'
  exec scripts/in_debian.sh trixie -- scripts/web.sh
fi

scripts/deps.sh web
start=$SECONDS
echo "Qt for WebAssembly: $(scripts/web_qt.sh) ($((SECONDS - start)) s)"
echo "emscripten: $(emcc --version | head -n 1)"
echo "Chromium: $(chromium --version 2>/dev/null)"
# A tree that no longer configures as it is is configured afresh once.
fresh=()
cmake --preset web >/dev/null 2>&1 || fresh=(--fresh)
cmake --workflow --preset web "${fresh[@]}"
