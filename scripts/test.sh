#!/usr/bin/env bash
# Installs what is missing, then runs every stage of the tests: formatting,
# the optimised build (GCC) and its tests, every target built with Clang and
# the same suite under AddressSanitizer and UndefinedBehaviorSanitizer, short
# fuzzing runs, the core built for Windows and tested under the machine's
# Wine, the window built for Windows against Qt 6.8 and tested under Wine 10
# (inside Debian 13 where the machine's Qt is older: scripts/windows.sh), the
# optimised build and its tests again inside the other Debian stable, the
# program built from the run command's package list alone in that stable's
# minimal system, the Debian source package built, checked, installed and
# tested on both, and the benchmarks once so their figures are printed. The builds
# and tests are the CMake presets' workflows (CMakePresets.json).
#
# Every stage runs even when an earlier one failed; the last, leftovers,
# fails if a process the others started still runs (and ends it). The last
# line sums them up as "N passed, N failed"; the exit status is non-zero
# when any failed.
# CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL cap the jobs (default:
# one per core).
set -uo pipefail
cd "$(dirname "$0")/.." || exit

export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

check_format() {
  local files scripts status=0
  files=$(git ls-files '*.cpp' '*.h' 2>/dev/null) ||
    files=$(find model circle commands window tests bench fuzz -name '*.cpp' -o -name '*.h')
  scripts=$(git ls-files '*.sh' .ci/run 2>/dev/null) || scripts="$(find scripts tests bench -name '*.sh') .ci/run"
  # shellcheck disable=SC2086 # one path per word, none with spaces
  clang-format --dry-run --Werror $files || status=1
  # shellcheck disable=SC2086
  shellcheck $scripts || status=1
  return $status
}

# The checks in .clang-tidy over the program's sources, with the release
# build's compile commands and generated headers. Those commands are GCC's,
# whose own warning options clang-tidy does not know.
static_analysis() {
  run-clang-tidy -p build/release -j "$CMAKE_BUILD_PARALLEL_LEVEL" -quiet -extra-arg=-Wno-unknown-warning-option \
    "$(pwd -P)/(model|circle|commands|window)/"
}

# The other Debian stable: Debian 13 on a Debian 12 machine and the other
# way round, made once per machine and cached (scripts/in_debian.sh).
other_debian() {
  local codename
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  [ "$codename" = trixie ] && echo bookworm || echo trixie
}
# Its release workflow, configured afresh once where the tree inside no
# longer configures as it is (as workflow below does).
in_other_debian() {
  scripts/in_debian.sh "$(other_debian)" -- sh -c \
    'cmake --preset release >/dev/null 2>&1 || set -- --fresh; exec cmake --workflow --preset release "$@"'
}

# The program built and opened where only the run command's packages are
# installed: the other stable's minimal system, with deps.sh's run list
# installed on a throw-away layer over it.
run_packages_alone() {
  scripts/in_debian.sh --network --minimal "$(other_debian)" -- sh -c \
    'DEBIAN_FRONTEND=noninteractive scripts/deps.sh run >/dev/null && exec tests/install/run_packages_test.sh'
}

benchmarks() {
  build/release/bench/core_bench --benchmark_min_time=0.05 &&
    build/release/bench/window_bench --benchmark_min_time=0.2 &&
    bench/accessible_press_bench.sh build/release/bench/window_bench --benchmark_min_time=0.2
}

# A preset's workflow: configure, build, test. A tree that no longer
# configures as it is (a run stopped halfway, another generator, a cache
# that kept what a failed start found) is configured afresh once.
workflow() {  # preset
  local fresh=() out
  if ! out=$(cmake --preset "$1" 2>&1); then
    printf '%s\n' "$out" | tail -n 5
    echo "-- the $1 build tree does not configure as it is: configuring it afresh"
    fresh=(--fresh)
  fi
  cmake --workflow --preset "$1" "${fresh[@]}"
}

# Every process the stages start inherits this mark: one that still runs at
# the end was left behind. (A process's environment as /proc shows it is the
# one it was started with, so this script and its subshells carry no mark.)
JOSEPHUS_TEST_RUN="$$.$(date +%s%N)"
export JOSEPHUS_TEST_RUN
marked() {  # the processes with this run's mark, one a line
  local environ
  for environ in $(env -u JOSEPHUS_TEST_RUN grep -lszxF "JOSEPHUS_TEST_RUN=$JOSEPHUS_TEST_RUN" /proc/[0-9]*/environ); do
    environ=${environ#/proc/}
    echo "${environ%/environ}"
  done
}
leftovers() {  # passes when, within 5 s, nothing the stages started still runs
  local left=()
  for _ in $(seq 10); do
    mapfile -t left < <(marked)
    [ "${#left[@]}" -gt 0 ] || return 0
    sleep 0.5
  done
  echo "still running after the stages:"
  ps -o pid=,args= -p "$(IFS=,; echo "${left[*]}")"
  kill -TERM "${left[@]}" 2>/dev/null
  sleep 1
  mapfile -t left < <(marked)
  [ "${#left[@]}" -eq 0 ] || kill -KILL "${left[@]}" 2>/dev/null
  return 1
}

passed=0 failed=0 summary=()
stage() {  # name, command...
  local name=$1 start=$SECONDS result
  shift
  echo "== $name"
  if "$@"; then
    result=passed
    passed=$((passed + 1))
  else
    result=FAILED
    failed=$((failed + 1))
  fi
  summary+=("$(printf '%-12s %s in %d s' "$name" "$result" $((SECONDS - start)))")
}

# The stages, in order; a new one is one more line here.
run_stages() {
  stage dependencies scripts/deps.sh
  stage format check_format
  stage release workflow release
  stage tidy static_analysis
  stage sanitize workflow sanitize
  stage fuzz workflow fuzz
  stage windows-core scripts/windows_core.sh
  stage windows scripts/windows.sh
  stage web scripts/web.sh
  stage "$(other_debian)" in_other_debian
  stage run-packages run_packages_alone
  stage debian-package scripts/debian_package.sh
  stage benchmarks benchmarks
}
# The test command's own test puts stand-in stages in place of these: a
# file it names here defines run_stages anew.
if [ -n "${JOSEPHUS_TEST_STAGES:-}" ]; then
  # shellcheck source=/dev/null
  . "$JOSEPHUS_TEST_STAGES"
fi
run_stages
stage leftovers leftovers

echo "== summary"
printf '%s\n' "${summary[@]}"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
