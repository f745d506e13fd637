# shellcheck shell=bash
# The count of a test script's checks, sourced by the scripts: pass and fail
# record one check each, tally prints the count and fails if any check did.
# check runs a command as one check and shows its output when it fails, kept
# in the script's scratch folder $work.
passed=0 failed=0
pass() {
  passed=$((passed + 1))
  echo "ok: $1"
}
fail() {
  failed=$((failed + 1))
  echo "FAIL: $1"
}
tally() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}
# shellcheck disable=SC2154 # $work is the sourcing script's
check() {  # description, command...
  local what=$1
  shift
  if "$@" >"$work/out" 2>&1; then
    pass "$what"
  else
    fail "$what"
    sed 's/^/    /' "$work/out"
  fi
}
# How the background process $1 ended, into $ended_how: "status N", "killed
# by signal NAME", or, when it still runs after $2 seconds (default 0.1),
# "still running after $2 s", and then it is ended here (TERM, KILL after
# 5 s). Not in $(...): only this shell can wait for its children.
# shellcheck disable=SC2034 # $ended_how is the sourcing script's to read
ended() {  # pid [seconds]
  local status=0
  # tail looks at the process once a second unless told (-s).
  if kill -0 "$1" 2>/dev/null && ! timeout "${2:-0.1}" tail --pid="$1" -s 0.1 -f /dev/null; then
    ended_how="still running after ${2:-0.1} s"
    kill "$1" 2>/dev/null
    timeout 5 tail --pid="$1" -s 0.1 -f /dev/null || kill -KILL "$1" 2>/dev/null
    wait "$1" 2>/dev/null || true
    return 0
  fi
  wait "$1" 2>/dev/null || status=$?
  if [ "$status" -gt 128 ] && [ "$status" -lt 192 ]; then
    ended_how="killed by signal $(kill -l "$status")"
  else
    ended_how="status $status"
  fi
}

# The first visible window whose name matches $1, waited for up to $2 seconds
# (default 60); nothing and status 1 when none came. xdotool's own --sync
# search stops at an X error ("BadWindow") when a window it looks at goes
# away meanwhile, as Wine's passing windows do, so it is asked again.
window_named() {  # name [seconds]
  local deadline=$((SECONDS + ${2:-60})) found
  while [ "$SECONDS" -lt "$deadline" ]; do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    if [ -n "$found" ]; then
      echo "$found"
      return 0
    fi
    sleep 0.2
  done
  return 1
}
