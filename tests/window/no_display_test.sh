#!/usr/bin/env bash
# The program started where Qt can open no display it can use says so in one
# line and exits with status 1, without Qt's abort: no display named,
# platforms Qt has not or cannot start, an X display with no such screen,
# one that never answers (given up within seconds), a Wayland compositor
# without Qt's Wayland platform, an X screen with too few colours to paint
# in. The display check that the run script asks says the same. Where the
# window can open (or on a platform that needs no display) the program
# starts as usual. Every server here is started here and ended with it.
# Usage: no_display_test.sh PROGRAM DISPLAY_CHECK QT_PLUGIN_DIR
set -uo pipefail
program=$1 display_check=$2 qt_plugins=$3
work=$(mktemp -d)
out=$work/out
servers=()
cleanup() {
  [ "${#servers[@]}" -eq 0 ] || kill "${servers[@]}" 2>/dev/null
  wait
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# shellcheck source=tests/tally.sh
. "$(dirname "$0")/../tally.sh"
verdict() {  # description, command...
  local what=$1
  shift
  if "$@"; then
    pass "$what"
  else
    fail "$what"
    sed 's/^/    /' "$out"
  fi
}

# A runtime directory where a compositor once ran: its socket is still there,
# but nothing listens on it.
runtime=$work/runtime
mkdir -m 700 "$runtime"
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$runtime/dead-0"

# Waits up to 10 s for file $1 to hold something.
filled() {
  for _ in $(seq 100); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
# A virtual X screen of a given depth on a free display number, which it
# writes to display-DEPTH here.
x_server() {  # depth
  Xvfb -displayfd 3 -screen 0 "800x600x$1" -nolisten tcp 3>"$work/display-$1" >/dev/null 2>&1 &
  servers+=($!)
  filled "$work/display-$1" || echo "the $1-bit X server did not start"
}
x_server 24
x_server 16
x_server 8
deep24=:$(cat "$work/display-24") deep16=:$(cat "$work/display-16") deep8=:$(cat "$work/display-8")
# An X server that takes connections and never answers, on a free display
# number: Linux's abstract socket, which X clients try first.
python3 - >"$work/mute" <<'PY' &
import socket
import sys
server = socket.socket(socket.AF_UNIX)
for number in range(1000, 60000):
    try:
        server.bind(f"\0/tmp/.X11-unix/X{number}")
        break
    except OSError:
        continue
server.listen(8)
print(number, flush=True)
held = []
while True:
    held.append(server.accept()[0])
PY
servers+=($!)
filled "$work/mute" || echo "the mute X server did not start"
mute=:$(cat "$work/mute")
# A Wayland compositor of its own.
compositor=$work/compositor
mkdir -m 700 "$compositor"
XDG_RUNTIME_DIR=$compositor weston --backend=headless-backend.so --socket=wayland-test --idle-time=0 \
  >"$work/weston.log" 2>&1 &
servers+=($!)
for _ in $(seq 100); do
  [ -S "$compositor/wayland-test" ] && break
  sleep 0.1
done
[ -S "$compositor/wayland-test" ] || { echo "Weston did not start:"; cat "$work/weston.log"; }
# The program and the check as where Qt's Wayland platform is not installed:
# copies whose qt.conf points Qt at every platform but Wayland's.
unplugged=$work/unplugged
mkdir -p "$unplugged/plugins/platforms"
for plugin in "$qt_plugins"/platforms/*.so; do
  [[ $(basename "$plugin") == libqwayland* ]] || ln -s "$plugin" "$unplugged/plugins/platforms/"
done
printf '[Paths]\nPlugins = plugins\n' >"$unplugged/qt.conf"
cp "$program" "$display_check" "$unplugged/"
# Neither eglfs nor linuxfb may find a real device here.
echo '{"device": "/nonexistent/card0"}' >"$work/kms.json"

# The locales the program meets: none at all (a fresh minimal system, where
# Qt 6.8 warns first that it is not UTF-8) and a Bulgarian UTF-8 one, built
# here since few machines have it generated. What Qt says before its reason
# is never taken for it.
localedef -i bg_BG -f UTF-8 "$work/bg_BG.UTF-8" >/dev/null 2>&1 || echo "localedef cannot build bg_BG.UTF-8"
locales=("" "LOCPATH=$work LANG=bg_BG.UTF-8")
mapfile -t unset_locale < <(env | sed -n 's/^\(LANG\|LANGUAGE\|LC_[A-Z_]*\)=.*/-u\n\1/p')

# Runs with only the given settings of the display variables, in the locale
# of $locale (words NAME=VALUE; none: no locale set).
locale=""
in_session() {  # settings (words NAME=VALUE; @ the dead runtime directory, % the compositor's, ~ this folder)
  local settings language
  settings=${1//@/$runtime}
  settings=${settings//%/$compositor}
  read -ra settings <<<"${settings//\~/$work}"
  read -ra language <<<"$locale"
  shift
  env -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE -u XDG_RUNTIME_DIR \
    -u QT_QPA_EGLFS_KMS_CONFIG "${unset_locale[@]}" "${language[@]}" "${settings[@]}" "$@"
}
one_line() {
  [ "$(wc -l <"$out")" = 1 ] && grep -qF -- "$1" "$out" && grep -q xvfb-run "$out" &&
    ! grep -qE 'Detected locale|xcb-cursor' "$out"
}
# shellcheck disable=SC2317 # called through verdict
one_line_with_the_text() { one_line "$1" && grep -q "прозорецът не може да се отвори без графичен дисплей" "$out"; }

# Case: who runs (program, check, or a copy without Qt's Wayland platform:
# unplugged, unplugged-check), the settings ("-" for none), the arguments,
# what the line must name. No X server listens on display 54321. Every case
# in each locale.
cases=$(cat <<'CASES'
program|-||DISPLAY is not set
check|-||DISPLAY is not set
program|QT_QPA_PLATFORM=xcb||DISPLAY is not set
program|QT_QPA_PLATFORM=||DISPLAY is not set
program|DISPLAY=:54321||no connection to the X server at DISPLAY=:54321
check|DISPLAY=:54321||no connection to the X server at DISPLAY=:54321
program|QT_QPA_PLATFORM=xcb DISPLAY=:54321.0||no connection to the X server at DISPLAY=:54321.0
program|DISPLAY=nonsense||DISPLAY=nonsense names no X display
program|DISPLAY=:deep24.7||the X server at DISPLAY=:deep24.7 has no screen 7
check|DISPLAY=:deep24.7||the X server at DISPLAY=:deep24.7 has no screen 7
program|DISPLAY=:mute||did not answer within 5 s (DISPLAY=:mute)
check|DISPLAY=:mute||did not answer within 5 s (DISPLAY=:mute)
program|QT_QPA_PLATFORM=nonsense DISPLAY=:deep24||Could not find the Qt platform plugin "nonsense"
check|QT_QPA_PLATFORM=nonsense||Could not find the Qt platform plugin "nonsense"
program|QT_QPA_PLATFORM=;||no Qt platform plugin could be initialized
program|QT_QPA_PLATFORM=linuxfb:fb=/nonexistent/fb0||Qt's linuxfb platform has no screen
program|QT_QPA_PLATFORM=eglfs QT_QPA_EGLFS_KMS_CONFIG=~/kms.json||Could not open DRM device
program|WAYLAND_DISPLAY=dead-0 XDG_RUNTIME_DIR=@||DISPLAY is not set
program|XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=dead-0 XDG_RUNTIME_DIR=@||Failed to create wl_display
program|XDG_SESSION_TYPE=wayland XDG_RUNTIME_DIR=@ DISPLAY=:54321||no connection to the X server at DISPLAY=:54321
program|QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR=@||Failed to create wl_display
program|QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=dead-0||Failed to create wl_display
program|QT_QPA_PLATFORM=wayland-egl;xcb:nodummy DISPLAY=:54321 XDG_RUNTIME_DIR=@||no connection to the X server at DISPLAY=:54321
program|XDG_RUNTIME_DIR=@|-platform wayland|Failed to create wl_display
program|DISPLAY=:54321|--platform xcb|no connection to the X server at DISPLAY=:54321
program|-|-display :54321|no connection to the X server at DISPLAY=:54321
unplugged|XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-test XDG_RUNTIME_DIR=%||Could not find the Qt platform plugin "wayland"
unplugged-check|XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-test XDG_RUNTIME_DIR=%||DISPLAY is not set
unplugged|QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-test XDG_RUNTIME_DIR=%||Could not find the Qt platform plugin "wayland"
CASES
)
for locale in "${locales[@]}"; do
  while IFS='|' read -r who settings arguments expected; do
    [ "$settings" = - ] && settings=""
    case $who in
      program) binary=$program ;;
      check) binary=$display_check ;;
      unplugged) binary=$unplugged/$(basename "$program") ;;
      unplugged-check) binary=$unplugged/$(basename "$display_check") ;;
    esac
    expected=${expected//=:deep24/=$deep24}
    expected=${expected//=:mute/=$mute}
    settings=${settings//=:deep24/=$deep24}
    settings=${settings//=:mute/=$mute}
    read -ra words <<<"$arguments"
    what="$who, settings '$settings', locale '${locale:-none}'"
    [ -z "$arguments" ] || what+=", arguments '$arguments'"
    start=$SECONDS
    in_session "$settings" timeout 30 "$binary" "${words[@]}" >"$out" 2>&1
    status=$?
    verdict "$what: exit status 1 (got $status)" [ "$status" = 1 ]
    verdict "$what: one line naming '$expected' and xvfb-run" one_line_with_the_text "$expected"
    verdict "$what: given up within 10 s (took $((SECONDS - start)) s)" [ $((SECONDS - start)) -le 10 ]
  done <<<"$cases"
done
locale=""

# An X screen with too few colours: Qt takes an X server that answers,
# whatever platforms follow in the list.
for platforms in "" "xcb;offscreen"; do
  for binary in "$program" "$display_check"; do
    in_session "DISPLAY=$deep8${platforms:+ QT_QPA_PLATFORM=$platforms}" timeout 20 "$binary" >"$out" 2>&1
    status=$?
    what="$(basename "$binary") on an 8-bit X screen, platforms '${platforms:-default}'"
    verdict "$what: exit status 1 (got $status)" [ "$status" = 1 ]
    verdict "$what: one line naming its 8-bit colour" one_line "has 8-bit colour"
  done
done

# Still running after 3 s: the window opened. The check says yes at once.
runs() {  # description, settings[, folder of the program and the check]
  local folder=${3:-}
  in_session "$2" timeout 3 "${folder:-$(dirname "$program")}/$(basename "$program")" >"$out" 2>&1
  local status=$?
  verdict "$1: still running after 3 s (status $status)" [ "$status" = 124 ]
  in_session "$2" timeout 10 "${folder:-$(dirname "$display_check")}/$(basename "$display_check")" >"$out" 2>&1
  status=$?
  verdict "$1: the check says yes (status $status)" [ "$status" = 0 ]
}
runs "offscreen platform without DISPLAY" "QT_QPA_PLATFORM=offscreen"
runs "24-bit X screen" "DISPLAY=$deep24"
runs "16-bit X screen" "DISPLAY=$deep16"
runs "Wayland first, then a reachable X screen" "QT_QPA_PLATFORM=wayland;xcb XDG_RUNTIME_DIR=$runtime DISPLAY=$deep16"
runs "the Wayland compositor" "QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-test XDG_RUNTIME_DIR=$compositor"
runs "a Wayland session without Qt's Wayland platform, and an X screen" \
  "XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-test XDG_RUNTIME_DIR=$compositor DISPLAY=$deep16" "$unplugged"
# What Qt says on a start that goes on is passed on, not swallowed.
in_session "QT_QPA_PLATFORM=nonsense;offscreen" timeout 10 "$display_check" >"$out" 2>&1
verdict "a platform Qt passes over is still reported on a start that goes on" \
  grep -q 'Could not find the Qt platform plugin "nonsense"' "$out"

tally
