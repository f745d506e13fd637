#!/usr/bin/env bash
# Installs what is missing for the program alone, builds it in
# build/program (the "program" CMake preset) and opens its window.
# The window needs a graphical session; without one this says so at once
# instead of building first. Usage: run.sh [--check-display]
# (--check-display: only say whether the window could open, and exit)
set -euo pipefail
cd "$(dirname "$0")/.."

# The program checks for its display itself; asking here first saves a build
# of minutes that could not open the window. This goes through the platforms
# Qt will try, in its order, as the program does: X11, or Wayland first in a
# Wayland session, unless QT_QPA_PLATFORM names others. A platform that
# needs no display ends the search. (Whether the X screen has colours enough
# to paint in is left to the program.)
no_display() {
  echo "No graphical display: $1. Run this in a desktop session, or try the window on a" \
    "virtual display (xvfb-run) as the README shows." >&2
  exit 1
}
listening() {  # socket path: a socket file that accepts, or Linux's abstract one
  if [ -S "$1" ]; then
    command -v python3 >/dev/null || return 0
    python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).connect(sys.argv[1])' "$1" 2>/dev/null
  else
    grep -q " @\?$1\$" /proc/net/unix 2>/dev/null
  fi
}
x11_missing() {
  [ -n "${DISPLAY:-}" ] || { echo "DISPLAY is not set"; return; }
  # [host]:number[.screen]; without a host (or with "unix"), a local server's socket.
  local host number
  if [[ $DISPLAY =~ ^([^:]*):([0-9]+)(\.[0-9]+)?$ ]]; then
    host=${BASH_REMATCH[1]} number=${BASH_REMATCH[2]}
    [[ -n $host && $host != unix ]] || listening "/tmp/.X11-unix/X$number" || host=none
  else
    host=none
  fi
  [ "$host" != none ] || echo "no connection to the X server at DISPLAY=$DISPLAY"
}
wayland_missing() {
  [ -z "${WAYLAND_SOCKET:-}" ] || return 0
  local name=${WAYLAND_DISPLAY:-wayland-0}
  if [[ $name != /* ]]; then
    [ -n "${XDG_RUNTIME_DIR:-}" ] || { echo "XDG_RUNTIME_DIR is not set, so no Wayland compositor can be found"; return; }
    listening "$XDG_RUNTIME_DIR/$name" || echo "no Wayland compositor at WAYLAND_DISPLAY=$name"
  else
    listening "$name" || echo "no Wayland compositor at WAYLAND_DISPLAY=$name"
  fi
}
display_missing() {  # prints why no platform can open the window, nothing when one can
  local names=xcb why="" platform failed
  [ "${XDG_SESSION_TYPE:-}" != wayland ] || names="wayland;xcb"
  [ -z "${QT_QPA_PLATFORM:-}" ] || names=$QT_QPA_PLATFORM
  IFS=';' read -ra platforms <<<"$names"
  for platform in "${platforms[@]}"; do
    platform=${platform%%:*}
    [ -n "$platform" ] || continue
    case $platform in
      xcb) failed=$(x11_missing) ;;
      wayland*) failed=$(wayland_missing) ;;
      *) return 0 ;;
    esac
    [ -n "$failed" ] || return 0
    why+="${why:+, and }$failed"
  done
  echo "$why"
}
missing=$(display_missing)
[ -z "$missing" ] || no_display "$missing"
[ "${1:-}" != --check-display ] || exit 0

scripts/deps.sh run
cmake --preset program
cmake --build --preset program
exec build/program/window/josephus
