#!/usr/bin/env bash
# Runs a command on a virtual X display with a session bus and the
# accessibility bus, and Qt's accessibility bridge turned on, as when a
# screen reader runs. Usage: with_accessibility_bus.sh COMMAND [ARGUMENTS...]
set -euo pipefail

if [ -z "${A11Y_BUS_INSIDE:-}" ]; then
  export A11Y_BUS_INSIDE=1
  exec xvfb-run -a -s "-screen 0 800x600x24 -nolisten tcp" dbus-run-session -- "$0" "$@"
fi

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
trap 'kill "$launcher" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true && break
  sleep 0.1
done
"$@"
