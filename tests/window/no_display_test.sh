#!/usr/bin/env bash
# The program started where no display it can use is reached says so in one
# line and exits with status 1, without Qt's abort, for X11 and Wayland alike,
# and the run script, asked first, says the same. On an X screen with too few
# colours to paint in the program says so the same way; where it can paint
# (or on a platform that needs no display) it starts as usual.
# Usage: no_display_test.sh PROGRAM RUN_SCRIPT
set -uo pipefail
program=$1 run_script=$2
work=$(mktemp -d)
out=$work/out
servers=()
cleanup() {
  for server in "${servers[@]}"; do kill "$server" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/../tally.sh"
verdict() {  # description, whether it held
  if [ "$2" = 0 ]; then
    pass "$1"
  else
    fail "$1"
    sed 's/^/    /' "$out"
  fi
}
holds() { "$@" && echo 0 || echo 1; }

# A runtime directory where a compositor once ran: its socket is still there,
# but nothing listens on it.
runtime=$work/runtime
mkdir -m 700 "$runtime"
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$runtime/dead-0"

# Run with only the given settings of the display variables.
in_session() {  # settings (words NAME=VALUE, @ for the runtime directory), command...
  local settings
  read -ra settings <<<"${1//@/$runtime}"
  shift
  env -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE -u XDG_RUNTIME_DIR \
    "${settings[@]}" "$@"
}

# Case: the settings ("-" for none), the arguments, what the line must name.
# No X server listens on display 54321.
while IFS='|' read -r settings arguments expected; do
  [ "$settings" = - ] && settings=""
  expected=${expected//@/$runtime}
  read -ra words <<<"$arguments"
  what="settings '$settings'${arguments:+, arguments '$arguments'}"
  in_session "$settings" timeout 20 "$program" "${words[@]}" >"$out" 2>&1
  status=$?
  verdict "$what: exit status 1 (got $status)" "$(holds [ "$status" = 1 ])"
  verdict "$what: one line naming '$expected' and xvfb-run" \
    "$(holds eval '[ "$(wc -l <"$out")" = 1 ] && grep -qF -- "$expected" "$out" && grep -q xvfb-run "$out"')"
  # The run script takes no arguments for the program; it must agree on the rest.
  if [ -z "$arguments" ]; then
    in_session "$settings" timeout 20 bash "$run_script" --check-display >"$out" 2>&1
    status=$?
    verdict "$what: the run script also refuses, naming it (status $status)" \
      "$(holds eval '[ "$status" = 1 ] && grep -qF -- "$expected" "$out"')"
  fi
done <<'CASES'
-||DISPLAY is not set
QT_QPA_PLATFORM=xcb||DISPLAY is not set
QT_QPA_PLATFORM=||DISPLAY is not set
DISPLAY=:54321||no connection to the X server at DISPLAY=:54321
QT_QPA_PLATFORM=xcb DISPLAY=:54321.0||no connection to the X server at DISPLAY=:54321.0
DISPLAY=nonsense||no connection to the X server at DISPLAY=nonsense
WAYLAND_DISPLAY=dead-0 XDG_RUNTIME_DIR=@||DISPLAY is not set
XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=dead-0 XDG_RUNTIME_DIR=@||no Wayland compositor at WAYLAND_DISPLAY=dead-0, and DISPLAY is not set
XDG_SESSION_TYPE=wayland XDG_RUNTIME_DIR=@ DISPLAY=:54321||no Wayland compositor at WAYLAND_DISPLAY=wayland-0, and no connection
QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR=@||no Wayland compositor at WAYLAND_DISPLAY=wayland-0
QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=dead-0||XDG_RUNTIME_DIR is not set
QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=@/dead-0||no Wayland compositor at WAYLAND_DISPLAY=@/dead-0
QT_QPA_PLATFORM=wayland-egl;xcb:nodummy DISPLAY=:54321 XDG_RUNTIME_DIR=@||WAYLAND_DISPLAY=wayland-0, and no connection to the X server at DISPLAY=:54321
XDG_RUNTIME_DIR=@|-platform wayland|no Wayland compositor at WAYLAND_DISPLAY=wayland-0
DISPLAY=:54321|--platform xcb|no connection to the X server at DISPLAY=:54321
-|-display :54321|no connection to the X server at DISPLAY=:54321
CASES

# Still running after 3 s: the window opened.
runs() {  # description, settings
  in_session "$2" timeout 3 "$program" >"$out" 2>&1
  local status=$?
  verdict "$1: still running after 3 s (status $status)" "$(holds [ "$status" = 124 ])"
}
runs "offscreen platform without DISPLAY" "QT_QPA_PLATFORM=offscreen"

# Virtual X screens of a given depth, each on a free display number.
x_server() {  # depth; prints the display
  local number=$work/display-$1
  Xvfb -displayfd 3 -screen 0 "800x600x$1" -nolisten tcp 3>"$number" >/dev/null 2>&1 &
  servers+=($!)
  for _ in $(seq 100); do
    [ -s "$number" ] && break
    sleep 0.1
  done
  echo ":$(cat "$number")"
}
deep8=$(x_server 8)
deep16=$(x_server 16)
# Qt takes an X server that answers, whatever platforms follow in the list.
for platforms in "" "xcb;offscreen"; do
  in_session "DISPLAY=$deep8${platforms:+ QT_QPA_PLATFORM=$platforms}" timeout 20 "$program" >"$out" 2>&1
  status=$?
  what="8-bit X screen, platforms '${platforms:-default}'"
  verdict "$what: exit status 1 (got $status)" "$(holds [ "$status" = 1 ])"
  verdict "$what: one line naming its 8-bit colour" \
    "$(holds eval '[ "$(wc -l <"$out")" = 1 ] && grep -q "has 8-bit colour" "$out"')"
done
runs "16-bit X screen" "DISPLAY=$deep16"
runs "Wayland first, then a reachable X screen" "QT_QPA_PLATFORM=wayland;xcb XDG_RUNTIME_DIR=@ DISPLAY=$deep16"

tally
