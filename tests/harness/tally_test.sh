#!/usr/bin/env bash
# The tally that the shell tests count their checks with: its count, its
# status, and check's output shown only for a failed check.
# Usage: tally_test.sh
set -uo pipefail
tally_script=$(dirname "$0")/../tally.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
verdict() {  # what, whether it held
  if [ "$2" = 0 ]; then echo "ok: $1"; else
    echo "FAIL: $1"
    sed 's/^/    /' "$work/out"
    failures=$((failures + 1))
  fi
}
holds() { "$@" && echo 0 || echo 1; }

# Each case sources the tally afresh in a shell of its own, runs its calls,
# and ends with the tally: what it printed last and its status.
tallied() {  # calls
  mkdir -p "$work/scratch"
  bash -c '. "$1"; work=$2; eval "$3"; tally' sh "$tally_script" "$work/scratch" "$1" >"$work/out" 2>&1
  status=$?
  last=$(tail -n 1 "$work/out")
}

# Calls | status | last line
while IFS='|' read -r calls want_status want_last; do
  tallied "$calls"
  verdict "'$calls': status $want_status, '$want_last' (got $status, '$last')" \
    "$(holds [ "$status" = "$want_status" ] && [ "$last" = "$want_last" ])"
done <<'CASES'
:|0|0 passed, 0 failed
pass a; pass b|0|2 passed, 0 failed
pass a; fail b; pass c|1|2 passed, 1 failed
fail a|1|0 passed, 1 failed
fail a; fail b; fail c|1|0 passed, 3 failed
check a true; check b test 1 = 1|0|2 passed, 0 failed
check a true; check b false|1|1 passed, 1 failed
check a sh -c 'exit 3'|1|0 passed, 1 failed
CASES

# A failed check shows what its command said, indented; a passed one does not.
tallied 'check "says hello" sh -c "echo hello; exit 1"; check "says nothing" sh -c "echo quiet"'
shown() {
  grep -qx "FAIL: says hello" "$work/out" && grep -qx "    hello" "$work/out" &&
    grep -qx "ok: says nothing" "$work/out" && ! grep -q quiet "$work/out"
}
verdict "a failed check shows its output, a passed one hides it" "$(holds shown)"

# How a background process ended, as the tests report it; one still running
# is ended by the asking. (Bash's own notes of a child killed go to stderr.
# No signal that dumps core: writing the core can outlast the wait.)
ended_as() {  # command, seconds
  bash -c '. "$1"; eval "$2 &"; ended $! "$3"; echo "$ended_how"; kill -0 $! 2>/dev/null && echo left' \
    sh "$tally_script" "$1" "$2" 2>/dev/null
}
while IFS='|' read -r command seconds want; do
  got=$(ended_as "$command" "$seconds")
  echo "$got" >"$work/out"
  verdict "ended after '$command': '$want' (got '$got')" "$(holds [ "$got" = "$want" ])"
done <<'CASES'
true|5|status 0
sh -c 'exit 3'|5|status 3
sh -c 'sleep 0.2; exit 4'|5|status 4
sh -c 'kill -KILL $$'|5|killed by signal KILL
sh -c 'kill -TERM $$'|5|killed by signal TERM
sleep 30|0.5|still running after 0.5 s
CASES

echo "$failures failures"
[ "$failures" -eq 0 ]
