#!/usr/bin/env bash
# Run in a system that has only the run command's packages (scripts/deps.sh
# run): builds the program there as the run command does, afresh, and opens
# it, so a package the run command needs but its list lacks fails here even
# where the test command's longer list brings it in.
# Usage: run_packages_test.sh (from the source tree)
set -uo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=tests/tally.sh
. "$(dirname "$0")/../tally.sh"

build=$work/program
check "the program preset configures" cmake -S . -B "$build" --preset program
check "the program builds" cmake --build "$build"

# Where no display answers, the program says why in one line; a platform Qt
# cannot find at all is a package missing, not a display.
# Exits 1, having said why, and Qt had the platform.
no_display_but_platform() {  # output status
  cat "$1"
  [ "$2" = 1 ] && [ -s "$1" ] && ! grep -q 'Could not find the Qt platform plugin' "$1"
}
for platform in xcb wayland; do
  env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=$platform \
    "$build/window/josephus" >"$work/$platform.out" 2>&1
  status=$?
  check "without a display on $platform the program exits 1 saying why, Qt having the platform (got $status)" \
    no_display_but_platform "$work/$platform.out" "$status"
done

# The window's texts are measured in its design's face, Times New Roman, and
# fit only in its metric twin, Liberation Serif, which fontconfig (Qt's own
# font lookup) must give for it.
face=$(sed -n 's|.*<family>\(.*\)</family>.*|\1|p' window/main_window.ui | sort -u)
check "the window's design is in Times New Roman (got ${face:-no face})" test "$face" = "Times New Roman"
match=$(fc-match -f '%{family}' "Times New Roman" 2>&1)
check "fontconfig draws Times New Roman in Liberation Serif (got $match)" \
  sh -c "printf '%s' '$match' | grep -q 'Liberation Serif'"

# On Qt's offscreen platform the window opens and the program keeps running
# until it is ended.
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work timeout 5 "$build/window/josephus" >"$work/offscreen.out" 2>&1
status=$?
check "on the offscreen platform the program runs until it is ended (status $status, 124 for ended)" \
  sh -c "cat '$work/offscreen.out'; [ $status = 124 ]"

tally
