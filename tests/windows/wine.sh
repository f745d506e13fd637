#!/usr/bin/env bash
# Runs a Windows program under 64-bit Wine in the given Wine installation,
# creating it first if needed. The build runs its helper programs through
# this and the tests run the program, its test suites and its installer.
# A new installation gets Liberation Serif in place of Times New Roman, the
# metric twin that Windows users have under the design's own font name.
# Usage: wine.sh WINEPREFIX PROGRAM [ARGUMENT...]
set -euo pipefail
export WINEPREFIX=$1
shift
export WINEDEBUG=${WINEDEBUG:--all}
# Mono and Gecko are not needed by these programs.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
# Debian keeps the 64-bit loader out of PATH.
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)

if [ ! -f "$WINEPREFIX/.josephus-ready" ]; then
  mkdir -p "$WINEPREFIX"
  exec 9>"$WINEPREFIX.lock"
  flock 9
  if [ ! -f "$WINEPREFIX/.josephus-ready" ]; then
    # Only 64-bit Wine is installed, so the one complaint about a missing
    # 32-bit rundll32 is expected.
    "$wine" wineboot --init 2>/dev/null
    "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Times New Roman' /d 'Liberation Serif' /f \
      >/dev/null
    # Wine 8's device services now and then outlive wineboot; a minute is plenty.
    timeout 60 wineserver --wait || wineserver --kill || true
    touch "$WINEPREFIX/.josephus-ready"
  fi
  exec 9>&-
fi
exec "$wine" "$@"
