#!/usr/bin/env bash
# Installs what is missing, builds Qt for Windows once per machine
# (scripts/windows_qt.sh, kept in the user's cache), then cross-compiles the
# program and its tests for 64-bit Windows and runs them under Wine: the
# window suites, a game played by mouse, UI Automation read by a Windows
# client, and the installer installed, run and uninstalled (the windows
# presets, in build/windows).
#
# Qt for Windows is built from the source of the machine's own Qt, which
# must be Qt 6.8 or later, and the tests run under the machine's Wine. On a
# machine with an older Qt the whole stage runs inside a minimal Debian 13
# system (scripts/in_debian.sh, made once per machine), with its Qt 6.8,
# MinGW-w64 and Wine 10; its build tree is then build/debian-trixie/windows.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

qt=$(dpkg-query -W -f='${Version}' qt6-base-dev)
if dpkg --compare-versions "$qt" lt 6.8~; then
  echo "Qt $qt here: building and testing inside Debian 13 (scripts/in_debian.sh trixie)"
  # Only Qt's source download needs the network; the tests run without it.
  scripts/in_debian.sh --network trixie -- scripts/windows_qt.sh >/dev/null
  exec scripts/in_debian.sh trixie -- scripts/windows.sh
fi

start=$SECONDS
echo "Qt for Windows: $(scripts/windows_qt.sh) ($((SECONDS - start)) s)"
# Debian's wine prints a note about 32-bit Wine on stderr; the version is
# the 64-bit loader's, which the tests use.
echo "Wine: $(/usr/lib/wine/wine64 --version 2>/dev/null || wine --version 2>/dev/null)"
# A tree that no longer configures as it is (made against another Qt for
# Windows, or a start that failed halfway) is configured afresh once.
fresh=()
cmake --preset windows >/dev/null 2>&1 || fresh=(--fresh)
cmake --workflow --preset windows "${fresh[@]}"
