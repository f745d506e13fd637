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
