#!/usr/bin/env bash
# The pieces of a session the tests run in, started once by CTest's fixture
# tests and shared by the tests that need them:
#   test_session.sh display DIR [DEPTH]   a virtual X display (24-bit colour
#                                         unless DEPTH says otherwise)
#   test_session.sh bus DIR DISPLAY_DIR   a session bus with the accessibility
#                                         bus on it, tied to that display
#   test_session.sh stop DIR              ends what DIR's start began
#   test_session.sh run DIR... -- COMMAND runs COMMAND in those pieces
#   test_session.sh wine | wine-stop      Wine's Windows installation at
#                                         $WINEPREFIX (made if missing) with
#                                         its server and services up; their end
# Each start writes DIR/env (the variables a client needs) and DIR/groups
# (the process groups to end). The daemons run in sessions of their own, so
# that they outlive the start and hold none of its output open: CTest waits
# for a test's output to close.
set -euo pipefail
what=$1
dir=${2:-}

# Waits up to 30 s for "$@" to succeed.
wait_for() {
  for _ in $(seq 300); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# Whether process $1 has ended (a zombie has, though no one reaped it yet).
gone() { [ ! -e "/proc/$1" ] || [ "$(cut -d ' ' -f 3 "/proc/$1/stat" 2>/dev/null)" = Z ]; }
# Process $1 with its start time: a number alone may since have gone to
# another process, one a stale DIR/groups must not end.
# (Group 1 or none would mean every process to kill.)
identity() {
  [[ $1 =~ ^[0-9]+$ && $1 -gt 1 ]] || return 0
  echo "$1 $(cut -d ' ' -f 22 "/proc/$1/stat" 2>/dev/null)"
}
remember() { identity "$1" >>"$dir/groups"; }

stop() {
  [ -f "$dir/groups" ] || return 0
  local group started
  while read -r group started; do
    [ "$(identity "$group")" != "$group $started" ] || kill -TERM -- "-$group" 2>/dev/null || true
  done <"$dir/groups"
  while read -r group started; do
    [ "$(identity "$group")" != "$group $started" ] || wait_for gone "$group" ||
      kill -KILL -- "-$group" 2>/dev/null || true
  done <"$dir/groups"
  rm -f "$dir/groups" "$dir/env"
}

case "$what" in
  display)
    # What a run stopped halfway left behind goes first.
    stop
    mkdir -p "$dir"
    rm -f "$dir/number"
    # The X server picks a free display itself and names it once it accepts
    # connections: no guessing at numbers another test may take meanwhile.
    setsid Xvfb -displayfd 3 -screen 0 "800x600x${3:-24}" -nolisten tcp \
      3>"$dir/number" </dev/null >"$dir/xvfb.log" 2>&1 &
    remember $!
    if ! wait_for test -s "$dir/number"; then
      echo "the X server did not start:"
      cat "$dir/xvfb.log"
      stop
      exit 1
    fi
    echo "DISPLAY=:$(cat "$dir/number")" >"$dir/env"
    echo "virtual display :$(cat "$dir/number")"
    ;;
  bus)
    display_dir=$3
    stop
    mkdir -p "$dir"
    set -a
    # shellcheck source=/dev/null
    . "$display_dir/env"
    set +a
    # The session bus forks into a session of its own and says where it is.
    dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$dir/address" 4>"$dir/pid"
    DBUS_SESSION_BUS_ADDRESS=$(cat "$dir/address")
    export DBUS_SESSION_BUS_ADDRESS
    remember "$(cat "$dir/pid")"
    # The accessibility bus and its registry, as a screen reader finds them.
    setsid /usr/libexec/at-spi-bus-launcher --launch-immediately </dev/null >"$dir/at-spi.log" 2>&1 &
    remember $!
    a11y_bus_up() {
      dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus | grep -q 'boolean true'
    }
    if ! wait_for a11y_bus_up; then
      echo "the accessibility bus did not start:"
      cat "$dir/at-spi.log"
      stop
      exit 1
    fi
    echo "DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS" >"$dir/env"
    echo "session bus $DBUS_SESSION_BUS_ADDRESS with the accessibility bus"
    ;;
  stop)
    stop
    ;;
  wine)
    # The first start makes the installation, in half a minute or more.
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      mkdir -p "$WINEPREFIX"
      wineboot --init </dev/null >/dev/null 2>&1
      wineserver --wait
    fi
    # A persistent server (in place of one an interrupted run left), and
    # Wine's services, which its first program would otherwise start and
    # which live as long as the server.
    wineserver -k 2>/dev/null || true
    wineserver -p </dev/null >/dev/null 2>&1
    wineboot </dev/null >/dev/null 2>&1
    echo "Wine's installation at $WINEPREFIX is up"
    ;;
  wine-stop)
    wineserver -k 2>/dev/null || true
    ;;
  run)
    shift
    set -a
    while [ "$1" != -- ]; do
      # shellcheck source=/dev/null
      . "$1/env"
      shift
    done
    set +a
    shift
    exec "$@"
    ;;
  *)
    echo "unknown part $what" >&2
    exit 2
    ;;
esac
