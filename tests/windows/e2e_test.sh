#!/usr/bin/env bash
# The Windows program under Wine on a virtual X display, played as a user
# would: real pointer clicks on Count until the report. It checks that the
# program is built as a windowed one (Windows opens no console for it), the
# window caption, that no other window shows up, the colours where the design
# puts them, that the title and prompt fit their labels in the font Wine
# gives for Times New Roman, the report's text as the user would copy it out
# of the description box (Ctrl+A, Ctrl+C, read back from the clipboard), and
# that closing the window ends it with status 0. Screenshots at the start,
# after the first press and at the report are kept.
# Usage: e2e_test.sh WINE_SH WINEPREFIX PROGRAM.exe SCREENSHOT_PREFIX
set -Eeuo pipefail
wine_sh=$1 wineprefix=$2 program=$3 shots=$4

export WINEPREFIX=$wineprefix
source "$(dirname "$0")/own_display.sh"

# shellcheck source=tests/tally.sh
. "$(dirname "$0")/../tally.sh"
ok() { pass "$1"; }

# A console program would get a console window when started from a desktop.
# (objdump in English: it speaks the caller's language where it can.)
headers=$(LC_ALL=C.UTF-8 x86_64-w64-mingw32-objdump -p "$program")
if grep -Eq '^Subsystem[[:space:]]+0*2[[:space:]]' <<<"$headers"; then
  ok "the program is a Windows GUI program, with no console"
else
  fail "the program is not built for the Windows GUI subsystem"
fi

# Wine's own words on what went wrong (a missing DLL, a crash) are shown on
# a failure. The status is the one Windows gives, through start /wait: Wine's
# server kills a process that has not left a second after it ended, which a
# loaded machine can make it miss (status 137).
wine_log=$(mktemp)
WINEDEBUG=-all,err+all "$wine_sh" "$wineprefix" start /wait /b /unix "$program" 2>"$wine_log" &
pid=$!
# A test that stops before its verdict says where, how the program ended
# (or that it still ran, and is ended here) and what Wine said.
trap 'echo "FAIL: stopped at line $LINENO: $BASH_COMMAND"' ERR
stopped_early() {
  local status=$?
  if [ -n "$pid" ]; then
    ended "$pid" 2
    echo "FAIL: the test stopped early (status $status); the program: $ended_how"
  fi
  if [ "$status" != 0 ] && [ -s "$wine_log" ]; then
    echo "Wine said:"
    sed 's/^/    /' "$wine_log"
  fi
  rm -f "$wine_log"
  wineserver --kill 2>/dev/null || true
}
trap stopped_early EXIT

window=$(window_named 'Йосиф Флавий' 60) || true
[ -n "$window" ] || { echo "FAIL: the window did not appear"; exit 1; }
sleep 1

caption=$(xdotool getwindowname "$window")
if [ "${caption#* }" = "Логика - Йосиф Флавий" ]; then ok "caption \"$caption\""; else fail "caption \"$caption\""; fi
# Every visible top-level window with a name: the program's window alone,
# with no console, message box or Wine error dialog beside it.
others=$(xdotool search --onlyvisible --name '.' | grep -vx "$window" | while read -r id; do
  xdotool getwindowname "$id"
done || true)
if [ -z "$others" ]; then ok "the program's window is the only one shown"; else fail "other windows shown: $others"; fi

pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }
# Wine draws the frame itself; the client area is where the window's
# background colour begins.
import -window root "$shots-start.png"
geometry=$(convert "$shots-start.png" -fill black +opaque '#C0C0FF' -trim -format '%wx%h%X%Y' info:)
origin_x=$(sed -E 's/^[0-9]+x[0-9]+\+([0-9]+)\+([0-9]+)$/\1/' <<<"$geometry")
origin_y=$(sed -E 's/^[0-9]+x[0-9]+\+([0-9]+)\+([0-9]+)$/\2/' <<<"$geometry")
if [ "${geometry%%+*}" = 461x345 ]; then ok "client area 461x345 at +$origin_x+$origin_y"; else fail "client area $geometry"; fi

expect() {  # screenshot name x y colour
  local got
  got=$(pixel "$1" $((origin_x + $3)) $((origin_y + $4)))
  if [ "$got" = "$5" ]; then ok "$2 is #$5"; else fail "$2 at ($3,$4) is #$got, expected #$5"; fi
}
click() { xdotool mousemove $((origin_x + $1)) $((origin_y + $2)) click 1; }
# The description box's text as the user copies it; line ends as Windows keeps them.
copy_description() {
  click 200 280
  xdotool key ctrl+a ctrl+c
  sleep 0.3
  xclip -o -selection clipboard 2>/dev/null | tr -d '\r'
}

for at in "window background:2:2:C0C0FF" "Count button:30:182:80FF80" "Clear button:358:158:FF0000" \
  "Enter button:262:86:FF80FF" "title label:366:4:FFC080" "Number label:102:70:FFC080"; do
  IFS=: read -r name x y colour <<<"$at"
  expect "$shots-start.png" "$name" "$x" "$y" "$colour"
done
# The title and the count box's prompt end short of their labels' right
# edges in Times New Roman's metrics; a wider face runs them into the edge.
blank() {  # screenshot name x y width height colour
  local colours
  colours=$(convert "$1" -crop "$5x$6+$((origin_x + $3))+$((origin_y + $4))" +repage -unique-colors \
    -format '%k %[hex:p{0,0}]' info:)
  if [ "${colours% *}" = 1 ] && [ "$(cut -c1-6 <<<"${colours#* }")" = "$7" ]; then ok "$2 fits its label"; else
    fail "$2 runs into its label's right edge"
  fi
}
blank "$shots-start.png" "the title" 358 2 9 20 FFC080
blank "$shots-start.png" "the count box's prompt" 297 50 6 20 FFC080
statement=$(copy_description)
case $statement in
  "Йосиф Флавий е историческа личност."*) ok "the description box shows the statement" ;;
  *) fail "the description box shows \"${statement:0:80}\"" ;;
esac

click 76 192
sleep 1
import -window root "$shots-press.png"
for _ in $(seq 2 40); do
  click 76 192
  sleep 0.05
done

# A loaded machine may still be working through the clicks.
report=$'Останалите номера в кръга са: \n16\n31'
for _ in $(seq 1 20); do
  sleep 0.5
  got=$(copy_description)
  [ "$got" = "$report" ] && break
done
if [ "$got" = "$report" ]; then ok "the report names 16 and 31"; else fail "the description box shows \"$got\""; fi
# The copy's selection cleared, and the mouse away from the buttons, so no
# hover shade is measured.
xdotool key ctrl+Home
xdotool mousemove 0 0
sleep 0.5
import -window root "$shots-report.png"
expect "$shots-report.png" "window background at the report" 458 150 C0C0FF
expect "$shots-report.png" "Clear button at the report" 358 158 FF0000
if kill -0 "$pid" 2>/dev/null; then ok "the program still runs"; else
  ended "$pid" 2
  pid=
  fail "the program is gone: $ended_how"
  tally || exit 1
fi

# Closing the window as a window manager does (Wine turns it into the
# window's close, as Alt+F4 on Windows) ends the program with status 0.
python3 "$(dirname "$0")/../close_window.py" "$window"
ended "$pid" 20
pid=
if [ "$ended_how" = "status 0" ]; then ok "closing the window ends the program with status 0"; else
  fail "after closing the window the program: $ended_how"
fi

tally || exit 1
