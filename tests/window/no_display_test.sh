#!/usr/bin/env bash
# The program started where its X display cannot be reached says so in one
# line and exits with status 1, without Qt's abort; on a platform that needs
# no display it starts as usual.
# Usage: no_display_test.sh PROGRAM
set -uo pipefail
program=$1
out=$(mktemp)
trap 'rm -f "$out"' EXIT

passed=0 failed=0
verdict() {  # description, whether it held
  if [ "$2" = 0 ]; then
    passed=$((passed + 1))
    echo "ok: $1"
  else
    failed=$((failed + 1))
    echo "FAIL: $1"
    sed 's/^/    /' "$out"
  fi
}

# Case: the platform (X11 by default or by name), what DISPLAY holds ("-"
# for unset), what the line must name. No X server listens on display 54321.
while IFS='|' read -r platform display expected; do
  settings=()
  [ -n "$platform" ] && settings+=("QT_QPA_PLATFORM=$platform")
  [ "$display" != - ] && settings+=("DISPLAY=$display")
  env -u WAYLAND_DISPLAY -u DISPLAY -u QT_QPA_PLATFORM "${settings[@]}" timeout 20 "$program" >"$out" 2>&1
  status=$?
  lines=$(wc -l <"$out")
  what="platform '${platform:-default}', DISPLAY '$display'"
  verdict "$what: exit status 1 (got $status)" "$([ "$status" = 1 ] && echo 0 || echo 1)"
  verdict "$what: one line naming $expected and xvfb-run" \
    "$([ "$lines" = 1 ] && grep -qF "$expected" "$out" && grep -q 'xvfb-run' "$out" && echo 0 || echo 1)"
done <<'CASES'
|-|DISPLAY is not set
xcb|-|DISPLAY is not set
||DISPLAY is not set
|:54321|no connection to the X server at DISPLAY=:54321
xcb|:54321.0|no connection to the X server at DISPLAY=:54321.0
|nonsense|no connection to the X server at DISPLAY=nonsense
CASES

# The offscreen platform needs no display: the program runs until stopped.
env -u WAYLAND_DISPLAY -u DISPLAY -u QT_QPA_PLATFORM QT_QPA_PLATFORM=offscreen timeout 3 "$program" >"$out" 2>&1
status=$?
verdict "offscreen platform without DISPLAY: still running after 3 s (status $status)" \
  "$([ "$status" = 124 ] && echo 0 || echo 1)"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
