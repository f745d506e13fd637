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
  exec xvfb-run -a -s "-screen 0 800x600x24 -nolisten tcp" dbus-run-session -- "$0" "$bench" "$@"
fi

export QT_QPA_PLATFORM=xcb
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
listener=
trap 'kill $listener $launcher 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true && break
  sleep 0.1
done

echo "-- accessibility off"
"$bench" --benchmark_filter=PressToRepaint "$@"
echo "-- Qt's bridge on, nothing listening on the bus; and an in-process listener"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$bench" --benchmark_filter=PressToRepaint "$@"
echo "-- a listener on the accessibility bus"
coproc LISTENER { exec /usr/bin/python3 "$here/accessibility_listener.py"; }
listener=$LISTENER_PID
read -r _ <&"${LISTENER[0]}"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$bench" --benchmark_filter=PressToRepaint/bridge "$@"
kill "$listener"
wait "$listener" || true
