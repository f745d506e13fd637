#!/usr/bin/env bash
# The program natively on Wayland, with DISPLAY unset: a headless
# Weston started here, the session and accessibility buses, and a short game
# played through the accessibility bus.
# Usage: wayland_test.sh PROGRAM
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)

# Runs on the tests' session and accessibility buses (see test_session.sh),
# with the virtual X display they come with left unused.
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || { echo "FAIL: no session bus to run on"; exit 1; }

runtime=$(mktemp -d)
chmod 700 "$runtime"
pids=()
# shellcheck disable=SC2317 # run by the trap
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$runtime"
}
trap cleanup EXIT
unset DISPLAY
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=josephus-test QT_QPA_PLATFORM=wayland
[ "$(locale charmap 2>/dev/null)" = UTF-8 ] || export LC_ALL=C.UTF-8

weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --width=800 --height=600 --idle-time=0 \
  >"$runtime/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  [ -S "$runtime/$WAYLAND_DISPLAY" ] && break
  sleep 0.1
done
[ -S "$runtime/$WAYLAND_DISPLAY" ] || { echo "FAIL: Weston did not start"; cat "$runtime/weston.log"; exit 1; }

"$program" >"$runtime/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")
# shellcheck source=tests/tally.sh
. "$here/../tally.sh"
if /usr/bin/python3 "$here/play_by_accessibility.py" "$(basename "$program")"; then
  pass "a short game played through the accessibility bus"
else
  fail "the game through the accessibility bus"
fi
if grep -q 'xcb\|Could not' "$runtime/program.log"; then
  fail "the program did not run on Wayland:"
  cat "$runtime/program.log"
else
  pass "the program ran on Wayland"
fi
if kill -0 "$program_pid"; then pass "the program still runs"; else fail "the program is gone"; fi
tally
