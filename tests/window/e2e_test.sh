#!/usr/bin/env bash
# The built program on a virtual X display: real pointer clicks on Count
# until the report, then a screenshot in which the window's background and
# every button's colour stand where the design puts them.
# Closing the window must then end the program with status 0.
# Usage: e2e_test.sh PROGRAM [SCREENSHOT], on an X display of its own (the
# tests' virtual display, see test_session.sh) with no window manager.
set -Eeuo pipefail
program=$1
shot=${2:-$(mktemp --suffix=.png)}
[ -n "${DISPLAY:-}" ] || { echo "FAIL: no X display to run on"; exit 1; }

export QT_QPA_PLATFORM=xcb
# As on a desktop, a UTF-8 locale: in plain C (a shell with no locale set)
# the title's UTF-8 bytes land in WM_NAME labelled as Latin-1, and xdotool
# cannot find the window by its Cyrillic name.
[ "$(locale charmap 2>/dev/null)" = UTF-8 ] || export LC_ALL=C.UTF-8
# shellcheck source=tests/tally.sh
. "$(dirname "$0")/../tally.sh"
"$program" &
pid=$!
# A test that stops before its verdict says where, and how the program
# ended (or that it still ran, and is ended here).
trap 'echo "FAIL: stopped at line $LINENO: $BASH_COMMAND"' ERR
stopped_early() {
  local status=$?
  [ -n "$pid" ] || return 0
  ended "$pid" 2
  echo "FAIL: the test stopped early (status $status); the program: $ended_how"
}
trap stopped_early EXIT

window=$(window_named 'Йосиф Флавий' 20) || true
[ -n "$window" ] || { echo "FAIL: the window did not appear"; exit 1; }
sleep 0.5

pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }
# Share of light pixels in a rectangle: the report leaves most of the box blank.
lightness() { convert "$1" -crop "$2" -colorspace Gray -threshold 60% -format '%[fx:mean]' info:; }
# Client coordinates become screen coordinates by the window's position.
eval "$(xdotool getwindowgeometry --shell "$window")"
origin_x=$X
origin_y=$Y

import -window root "$shot.before.png"
description="449x121+$((origin_x + 8))+$((origin_y + 216))"
before=$(lightness "$shot.before.png" "$description")

for _ in $(seq 1 40); do
  xdotool mousemove --window "$window" 76 192 click 1
  sleep 0.03
done
# A loaded machine may still be working through the clicks: wait for the
# report to replace the statement, for ten seconds at most.
for _ in $(seq 1 20); do
  sleep 0.5
  import -window root "$shot"
  awk -v b="$before" -v a="$(lightness "$shot" "$description")" 'BEGIN { exit !(a > b + 0.02) }' && break
done

expect() {  # name x y colour
  local got
  got=$(pixel "$shot" $((origin_x + $2)) $((origin_y + $3)))
  if [ "$got" != "$4" ]; then
    fail "$1 at ($2,$3) is #$got, expected #$4"
  else
    pass "$1 is #$4"
  fi
}
expect "window background" 2 2 C0C0FF
expect "window background" 458 150 C0C0FF
expect "Count button" 30 182 80FF80
expect "Clear button" 358 158 FF0000
expect "Enter button" 262 86 FF80FF
expect "title label" 366 4 FFC080
expect "Number label" 102 70 FFC080

after=$(lightness "$shot" "$description")
echo "description box lightness: before $before, after $after"
if ! awk -v b="$before" -v a="$after" 'BEGIN { exit !(a > b + 0.02) }'; then
  fail "the description box still shows the statement, not the report"
else
  pass "the description box shows the report"
fi
if kill -0 "$pid"; then pass "the program still runs"; else
  ended "$pid" 2
  pid=
  fail "the program is gone: $ended_how"
  tally || exit 1
fi

# Closing the window ends the program with status 0; its own wait runs out
# well before CTest's limit.
python3 "$(dirname "$0")/../close_window.py" "$window"
ended "$pid" 10
pid=
if [ "$ended_how" = "status 0" ]; then
  pass "closing the window ends the program with status 0"
else
  fail "after closing the window the program: $ended_how"
fi

tally
