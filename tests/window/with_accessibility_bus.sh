#!/usr/bin/env bash
# Runs a command on a virtual X display with a session bus and the
# accessibility bus, and Qt's accessibility bridge turned on, as when a
# screen reader runs; for use outside CTest, whose fixtures start the same.
# Usage: with_accessibility_bus.sh COMMAND [ARGUMENTS...]
set -euo pipefail
session=$(dirname "$0")/../test_session.sh
dir=$(mktemp -d)
trap '"$session" stop "$dir/bus"; "$session" stop "$dir/display"; rm -rf "$dir"' EXIT
"$session" display "$dir/display" >/dev/null
"$session" bus "$dir/bus" "$dir/display" >/dev/null
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$session" run "$dir/display" "$dir/bus" -- "$@"
