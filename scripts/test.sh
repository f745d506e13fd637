#!/usr/bin/env bash
# Installs what is missing, then runs every stage of the tests: formatting,
# the optimised build (GCC) and its tests, every target built with Clang and
# the same suite under AddressSanitizer and UndefinedBehaviorSanitizer, short
# fuzzing runs, the core and then the window built for Windows and tested
# under Wine, and the benchmarks once so their figures are printed. The builds and tests are the CMake presets'
# workflows (CMakePresets.json).
#
# Every stage runs even when an earlier one failed. The last line sums them
# up as "N passed, N failed"; the exit status is non-zero when any failed.
# CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL cap the jobs (default:
# one per core).
set -uo pipefail
cd "$(dirname "$0")/.." || exit

export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

check_format() {
  local files
  files=$(git ls-files '*.cpp' '*.h' 2>/dev/null) ||
    files=$(find model circle commands window tests bench fuzz -name '*.cpp' -o -name '*.h')
  # shellcheck disable=SC2086 # one path per word, none with spaces
  clang-format --dry-run --Werror $files
}

benchmarks() {
  build/release/bench/core_bench --benchmark_min_time=0.05 &&
    build/release/bench/window_bench --benchmark_min_time=0.2 &&
    bench/accessible_press_bench.sh build/release/bench/window_bench --benchmark_min_time=0.2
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
stage dependencies scripts/deps.sh
stage format check_format
stage release cmake --workflow --preset release
stage sanitize cmake --workflow --preset sanitize
stage fuzz cmake --workflow --preset fuzz
stage windows-core scripts/windows_core.sh
stage windows scripts/windows.sh
stage benchmarks benchmarks

echo "== summary"
printf '%s\n' "${summary[@]}"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
