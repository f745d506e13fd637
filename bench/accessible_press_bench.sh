#!/usr/bin/env bash
# The window benchmark's Count presses on a virtual X display with the
# accessibility bus running: first with accessibility off, then with Qt's
# bridge on (no one listening, then the in-process listener), then with a
# listener on the bus, as when a screen reader runs.
# Usage: accessible_press_bench.sh WINDOW_BENCH [BENCHMARK ARGUMENTS...]
set -euo pipefail
bench=$1
shift
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${A11Y_BENCH_INSIDE:-}" ]; then
  export A11Y_BENCH_INSIDE=1
  exec "$here/../tests/window/with_accessibility_bus.sh" "$0" "$bench" "$@"
fi

echo "-- accessibility off"
env -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON "$bench" --benchmark_filter=PressToRepaint "$@"
echo "-- Qt's bridge on, nothing listening on the bus; and an in-process listener"
"$bench" --benchmark_filter=PressToRepaint "$@"
echo "-- a listener on the accessibility bus"
coproc LISTENER { exec /usr/bin/python3 "$here/accessibility_listener.py"; }
listener=$LISTENER_PID
trap 'kill "$listener" 2>/dev/null || true' EXIT
read -r _ <&"${LISTENER[0]}"
"$bench" --benchmark_filter=PressToRepaint/bridge "$@"
kill "$listener"
wait "$listener" || true
