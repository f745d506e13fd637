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
"$wine_sh" "$WINEPREFIX" "$suite" -o "$log,txt" "$@" || status=$?
wineserver --kill 2>/dev/null || true
kill "$manager" 2>/dev/null || true
if [ -f "$log" ]; then tr -d '\r' <"$log"; else echo "the suite wrote no log"; status=1; fi
exit "$status"
