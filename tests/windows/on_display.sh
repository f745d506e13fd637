#!/usr/bin/env bash
# Runs a Windows QtTest suite under Wine on a virtual X display of its own
# with a window manager, where Qt's windows platform opens real windows with
# the fonts a Windows user has. Without a window manager Wine waits for one
# each time a window is shown or hidden, two seconds a test.
# Usage: on_display.sh WINE_SH WINEPREFIX SUITE.exe [ARGUMENT...]
set -euo pipefail
export WINEPREFIX=$2
source "$(dirname "$0")/own_display.sh"
wine_sh=$1
suite=$3
shift 3
# With a display, Wine does not pass the suite's console output on, so the
# suite writes its log into the working folder, shown here.
log=$(basename "$suite" .exe).log
rm -f "$log"
openbox &
manager=$!
status=0
# The suite's status as Windows gives it, through start /wait: Wine's server
# kills a process with SIGKILL when it has not left a second after it ended,
# which a loaded machine can make it miss, and its own status is then 137.
# Wine's own errors (a missing DLL, a crash) go beside the log, shown on a
# failure. Started so, the suite runs in its own folder unless told (/d) to
# run in this one, Wine's Z: drive being the Linux root.
WINEDEBUG=-all,err+all "$wine_sh" "$WINEPREFIX" start /d "Z:${PWD//\//\\}" /wait /b /unix "$suite" -o "$log,txt" "$@" \
  2>"${log%.log}-wine.log" || status=$?
wineserver --kill 2>/dev/null || true
kill "$manager" 2>/dev/null || true
if [ -f "$log" ]; then tr -d '\r' <"$log"; else echo "the suite wrote no log"; status=1; fi
if [ "$status" != 0 ] && [ -s "${log%.log}-wine.log" ]; then
  echo "Wine said (status $status):"
  sed "s/^/    /" "${log%.log}-wine.log"
fi
exit "$status"
