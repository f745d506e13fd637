#!/usr/bin/env bash
# The test command's verdict, its stages run to their end, its check for
# processes left behind, and a build tree configured afresh, with stand-in
# stages; and its real format and benchmarks stages against a misformatted
# source, a faulty script and failing benchmarks. A copy of scripts/test.sh
# runs in a scratch tree of its own, so no build of the checkout is touched.
# Usage: test_command_test.sh TEST_SCRIPT
set -uo pipefail
script=$(realpath "$1")
project=$(dirname "$(dirname "$script")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=tests/tally.sh
. "$(dirname "$0")/../tally.sh"

# A scratch tree: the script, and a project that configures in a moment.
tree=$work/tree
mkdir -p "$tree/scripts"
cp "$script" "$tree/scripts/test.sh"
cat >"$tree/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(tiny LANGUAGES NONE)
enable_testing()
add_test(NAME tiny COMMAND ${CMAKE_COMMAND} -E true)
CMAKE
cat >"$tree/CMakePresets.json" <<'JSON'
{
  "version": 6,
  "configurePresets": [{"name": "tiny", "generator": "Ninja", "binaryDir": "${sourceDir}/build/tiny"}],
  "buildPresets": [{"name": "tiny", "configurePreset": "tiny"}],
  "testPresets": [{"name": "tiny", "configurePreset": "tiny"}],
  "workflowPresets": [{"name": "tiny", "steps": [{"type": "configure", "name": "tiny"},
    {"type": "build", "name": "tiny"}, {"type": "test", "name": "tiny"}]}]
}
JSON

# Runs the copy with the stages given as run_stages's body.
run() {  # stages
  printf 'run_stages() {\n%s\n}\n' "$1" >"$work/stages.sh"
  JOSEPHUS_TEST_STAGES=$work/stages.sh bash "$tree/scripts/test.sh" >"$work/out" 2>&1
  status=$?
  last=$(tail -n 1 "$work/out")
}
# Passes when the command succeeds; shows the run's output otherwise.
expect() {  # what, command...
  local what=$1
  shift
  if "$@"; then pass "$what"; else
    fail "$what"
    sed 's/^/    /' "$work/out"
  fi
}
ended() { [ "$status" = "$1" ] && [ "$last" = "$2" ]; }  # status, last line
said() { grep -q "$@" "$work/out"; }
unsaid() { ! said "$@"; }
# Ended: no such process, or one no one has reaped yet.
gone() { [ -n "$1" ] && { [ ! -e "/proc/$1" ] || [ "$(cut -d ' ' -f 3 "/proc/$1/stat" 2>/dev/null)" = Z ]; }; }

run 'stage one true
stage two true'
expect "every stage passing: status 0, '3 passed, 0 failed' (got $status, '$last')" ended 0 "3 passed, 0 failed"
expect "the summary names each stage" said -e "^one  *passed in" -e "^leftovers  *passed in"

# A failed stage fails the run, and the stages after it still run.
run "stage one true
stage two false
stage three touch $work/three-ran"
expect "one stage failing: status 1, '3 passed, 1 failed' (got $status, '$last')" ended 1 "3 passed, 1 failed"
expect "the stage after a failed one still runs" test -e "$work/three-ran"
expect "the summary marks the failed stage" said "^two  *FAILED in"

run 'stage one false
stage two false'
expect "every stage failing: status 1, '1 passed, 2 failed' (got $status, '$last')" ended 1 "1 passed, 2 failed"

# The real format stage in a tree of its own, with the project's settings for
# both tools: a misformatted source fails it, and so does a script with a
# finding of shellcheck's; sound ones pass.
check "the project's settings for clang-format and shellcheck" cp "$project/.clang-format" "$project/.shellcheckrc" "$tree/"
mkdir -p "$tree/model"
printf '#include <string>\n\nint Length(const std::string& text) { return static_cast<int>(text.size()); }\n' \
  >"$tree/model/sound.cpp"
cat >"$tree/scripts/sound.sh" <<'SCRIPT'
#!/bin/sh
echo "$1"
SCRIPT
git -C "$tree" init -q
git -C "$tree" add model/sound.cpp scripts/sound.sh
run 'stage format check_format'
expect "the format stage passes sound sources and scripts (got $status, '$last')" ended 0 "2 passed, 0 failed"
printf 'int  Twice( int x ){return 2*x;}\n' >"$tree/model/misformatted.cpp"
git -C "$tree" add model/misformatted.cpp
run 'stage format check_format'
expect "a misformatted source fails the format stage (got $status, '$last')" ended 1 "1 passed, 1 failed"
expect "and clang-format names it" said "misformatted.cpp"
git -C "$tree" rm -q --cached model/misformatted.cpp
cat >"$tree/scripts/unquoted.sh" <<'SCRIPT'
#!/bin/sh
rm -rf $1/*
SCRIPT
git -C "$tree" add scripts/unquoted.sh
run 'stage format check_format'
expect "a script with shellcheck's finding fails the format stage (got $status, '$last')" ended 1 "1 passed, 1 failed"
expect "and shellcheck names it" said "unquoted.sh"
git -C "$tree" rm -q --cached scripts/unquoted.sh

# The real benchmarks stage over stand-in benchmark programs, each of which
# notes that it ran and ends with the status given: every one must run, and
# any one failing fails the stage.
benchmark_programs=(build/release/bench/core_bench build/release/bench/window_bench bench/accessible_press_bench.sh)
benchmarks_ending() {  # a status for each benchmark program, in order
  local i
  rm -f "$work/benchmarks-ran"
  for i in "${!benchmark_programs[@]}"; do
    mkdir -p "$(dirname "$tree/${benchmark_programs[i]}")"
    printf '#!/bin/sh\necho %s >>"%s"\nexit %s\n' "${benchmark_programs[i]}" "$work/benchmarks-ran" "$1" \
      >"$tree/${benchmark_programs[i]}"
    chmod +x "$tree/${benchmark_programs[i]}"
    shift
  done
  run 'stage benchmarks benchmarks'
}
benchmarks_ending 0 0 0
expect "benchmarks all passing pass the stage (got $status, '$last')" ended 0 "2 passed, 0 failed"
expect "and every one of them ran" test "$(cat "$work/benchmarks-ran" 2>/dev/null)" = "$(printf '%s\n' "${benchmark_programs[@]}")"
for failing in 0 1 2; do
  statuses=(0 0 0)
  statuses[failing]=1
  benchmarks_ending "${statuses[@]}"
  expect "${benchmark_programs[failing]} failing fails the benchmarks stage (got $status, '$last')" \
    ended 1 "1 passed, 1 failed"
done
rm -f "${benchmark_programs[@]/#/$tree/}"
run 'stage benchmarks benchmarks'
expect "benchmarks not built fail the stage (got $status, '$last')" ended 1 "1 passed, 1 failed"

# A process that a stage leaves running, in a session of its own as a daemon
# is, fails the leftovers stage, which names it and ends it.
run "stage daemon sh -c 'setsid sleep 600 </dev/null >/dev/null 2>&1 & echo \$! >$work/daemon'"
daemon=$(cat "$work/daemon" 2>/dev/null)
expect "a process left behind: status 1, '1 passed, 1 failed' (got $status, '$last')" ended 1 "1 passed, 1 failed"
expect "the leftovers stage fails" said "^leftovers  *FAILED"
expect "and names the process" said "^ *$daemon sleep 600"
expect "and ends it" gone "$daemon"
[ -z "$daemon" ] || kill "$daemon" 2>/dev/null

# A process that ends within a few seconds of its stage is no leftover.
run "stage short sh -c 'setsid sleep 2 </dev/null >/dev/null 2>&1 &'"
expect "a process ending soon after: status 0 (got $status)" ended 0 "2 passed, 0 failed"

# A build tree made by another generator no longer configures as it is; the
# workflow configures it afresh and passes.
cmake -S "$tree" -B "$tree/build/tiny" -G "Unix Makefiles" >"$work/out" 2>&1
run 'stage tiny workflow tiny'
expect "a tree of another generator: status 0 (got $status)" ended 0 "2 passed, 0 failed"
expect "it was configured afresh" said "configuring it afresh"
run 'stage tiny workflow tiny'
expect "a sound tree is configured as it is" unsaid "configuring it afresh"
expect "and passes (got $status)" ended 0 "2 passed, 0 failed"
# A tree that fails for a reason a fresh start does not cure still fails.
echo 'message(FATAL_ERROR "broken on purpose")' >>"$tree/CMakeLists.txt"
run 'stage tiny workflow tiny'
expect "a project that does not configure: status 1 (got $status)" ended 1 "1 passed, 1 failed"

tally
