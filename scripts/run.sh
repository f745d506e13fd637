#!/usr/bin/env bash
# Installs what is missing, builds the program and opens its window.
# The window needs a graphical session; without one this says so at once
# instead of building first.
set -euo pipefail
cd "$(dirname "$0")/.."

# The program checks for its display itself; asking here first saves a build
# of minutes that could not open the window. Only what Qt's X11 platform needs
# is checked: DISPLAY set and, for a local display, an X server listening on
# its socket (a file under /tmp/.X11-unix or Linux's abstract one).
no_display() {
  echo "No graphical display: $1. Run this in a desktop session, or try the window on a" \
    "virtual display (xvfb-run) as the README shows." >&2
  exit 1
}
x11_listening() {  # display number
  [ -S "/tmp/.X11-unix/X$1" ] || grep -q "/tmp/.X11-unix/X$1\$" /proc/net/unix 2>/dev/null
}
if [[ -z ${WAYLAND_DISPLAY:-} && ${QT_QPA_PLATFORM:-xcb} == xcb* ]]; then
  [ -n "${DISPLAY:-}" ] || no_display "DISPLAY is not set"
  if [[ $DISPLAY =~ ^(unix)?:([0-9]+)(\.[0-9]+)?$ ]] && ! x11_listening "${BASH_REMATCH[2]}"; then
    no_display "no X server listens on DISPLAY=$DISPLAY"
  fi
fi

scripts/build.sh --target josephus
exec build/release/window/josephus
