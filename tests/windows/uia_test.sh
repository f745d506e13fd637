#!/usr/bin/env bash
# The running Windows program as a Windows screen reader sees it through UI
# Automation under Wine: a client (uia_client.exe) finds the window and
# reads every control's role and name; then Count is clicked three times and
# keys typed into the count box, and where Wine passes UI Automation
# notifications on to a client (Wine 10.0 does not), each press's and each
# refused key's notification must reach it with its words. Wine 10
# or later only: Wine 8's UI Automation deadlocks the program
# as soon as a client walks the window's children, so the test is skipped
# there and the client never started.
# Usage: uia_test.sh WINE_SH WINEPREFIX PROGRAM.exe CLIENT.exe OUTPUT
set -euo pipefail
wine_sh=$1 wineprefix=$2 program=$3 client=$4 output=$5

wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
version=$("$wine" --version 2>/dev/null)
major=$(sed -nE 's/^wine-([0-9]+)\..*/\1/p' <<<"$version")
if [ -z "$major" ] || [ "$major" -lt 10 ]; then
  echo "skipped: $version; UI Automation before Wine 10 deadlocks the program when a client walks its children"
  exit 77
fi

export WINEPREFIX=$wineprefix
source "$(dirname "$0")/own_display.sh"
. "$(dirname "$0")/../tally.sh"
work=$(mktemp -d)

# Wine's notes on what its UI Automation lacks are kept beside the output.
WINEDEBUG=fixme+uiautomation "$wine_sh" "$wineprefix" "$program" 2>"${output%.txt}-wine.log" &
pid=$!
trap 'kill "$pid" 2>/dev/null; wineserver --kill 2>/dev/null; rm -rf "$work"' EXIT
window=$(window_named 'Йосиф Флавий' 60) || true
[ -n "$window" ] || { echo "FAIL: the window did not appear"; exit 1; }
sleep 1
# The client area begins where the window's background colour does.
import -window root "$work/start.png"
geometry=$(convert "$work/start.png" -fill black +opaque '#C0C0FF' -trim -format '%X %Y' info:)
read -r origin_x origin_y <<<"${geometry//+/}"

# The client writes into its working folder.
cd "$(dirname "$output")"
name=$(basename "$output")
rm -f "$name"
# A client that crashed would wait in Wine's debugger until the timeout.
WINEDLLOVERRIDES="mscoree,mshtml,winedbg.exe=" timeout 120 "$wine_sh" "$wineprefix" "$client" "$name" 'Йосиф Флавий' 20 &
client_run=$!
timeout 60 sh -c "until grep -q '^listening' '$name' 2>/dev/null; do sleep 0.2; done" || true
# Three presses of Count by the pointer, as a user makes them.
for _ in 1 2 3; do
  xdotool mousemove $((origin_x + 76)) $((origin_y + 192)) click 1
  sleep 1
done
# Then keys, as a pupil types them: Tab to the count box (41 selected), four
# 9s (the fourth refused), Tab to Clear and Return (the focus back in the
# count box), 2 and Return there (refused, the 2 left selected), 12 over it
# and Return (a circle of 12), then 5 into the locked box. Each step's words
# come only if the one before left the focus where it should.
xdotool key --delay 200 Tab 9 9 9 9 Tab Return 2 Return 1 2 Return 5
sleep 1
client_status=0
wait "$client_run" || client_status=$?
[ -f "$name" ] && cat "$name"
check "the client ends by itself with status 0" test "$client_status" -eq 0

check "the window is a Window with its caption" grep -qE '^Window ".* Логика - Йосиф Флавий"$' "$name"
# What a screen reader names each control by, and its role.
for control in 'Button "Броилка"' 'Button "Чисти"' 'Button "Въведи"' 'Edit "Брой участници в кръга:"' \
  'List "Номер"' 'Edit "Броене в кръг - задача на Йосиф Флавий"' 'ListItem "1"' 'ListItem "2"'; do
  check "a control under the window: $control" grep -qE "^ +${control}\$" "$name"
done
# Each press's words must reach the client where Wine passes notifications
# on; where it does not (Wine 10.0 has stubs that only log their calls),
# they must at least leave the program: Wine's log of its
# UiaRaiseNotificationEvent calls, in Wine's \XXXX escapes, tells what
# the program raised.
registration=$(sed -n 's/^notification handler: //p' "$name")
if [ "$registration" = 0x00000000 ]; then
  heard=$(sed -n 's/^notification [^:]*: //p' "$name")
  where="the client"
else
  echo "$version gives a client no notifications (AddNotificationEventHandler: ${registration:-none});" \
    "checked: what the program raises"
  heard=$(sed -n 's/.*:uiautomation:UiaRaiseNotificationEvent ([^,]*, [0-9]*, [0-9]*, L"\(.*\)", L".*/\1/p' \
    "${output%.txt}-wine.log" | python3 -c '
import re, sys
for line in sys.stdin:
    print(re.sub(r"\\([0-9a-f]{4})", lambda m: chr(int(m.group(1), 16)), line.rstrip("\n")))')
  where="UiaRaiseNotificationEvent"
fi
echo "$heard"
check "one notification a press or refused key, with its words, reaches $where" \
  test "$heard" = $'Отпада 3. Остават 40.\nОтпада 6. Остават 39.\nОтпада 9. Остават 38.\nНай-много 3 знака.\nКръгът е празен.\nБроят трябва да е поне 3.\nВ кръга има 12 участници.\nБроят е заключен до Чисти.'
check "the program still runs" kill -0 "$pid"
tally
