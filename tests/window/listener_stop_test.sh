#!/usr/bin/env bash
# The benchmarks' stand-in screen reader (bench/accessibility_listener.py)
# ends when told to, with no event to wake it: the benchmark script waits
# for it. Usage: listener_stop_test.sh LISTENER (on the accessibility bus)
set -uo pipefail
coproc LISTENER { exec /usr/bin/python3 "$1"; }
listener=$LISTENER_PID
trap 'kill -KILL "$listener" 2>/dev/null' EXIT
read -r -t 30 ready <&"${LISTENER[0]}"
[ "${ready:-}" = ready ] || { echo "FAIL: the listener did not start"; exit 1; }

kill -TERM "$listener"
if ! timeout 10 tail --pid="$listener" -f /dev/null; then
  echo "FAIL: the listener still runs 10 s after SIGTERM"
  exit 1
fi
echo "ok: SIGTERM ends the listener, no event needed"
