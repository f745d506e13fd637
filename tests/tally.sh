# The count of a test script's checks, sourced by the scripts: pass and fail
# record one check each, tally prints the count and fails if any check did.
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
