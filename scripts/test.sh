#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the optimised
# build, the same suite under AddressSanitizer and UndefinedBehaviorSanitizer,
# short fuzzing runs, and the benchmarks once so their figures are printed.
set -euo pipefail
cd "$(dirname "$0")/.."

echo "== optimised build"
scripts/build.sh

echo "== formatting"
clang-format --dry-run --Werror $(git ls-files '*.cpp' '*.h' 2>/dev/null || find model circle commands window tests bench fuzz -name '*.cpp' -o -name '*.h')

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export CTEST_OUTPUT_ON_FAILURE=1

echo "== optimised tests"
ctest --test-dir build/release -j "$jobs"

echo "== AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DJOSEPHUS_SANITIZE=ON -DJOSEPHUS_BENCH=OFF -DJOSEPHUS_WINDOW=ON
cmake --build build/sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp ctest --test-dir build/sanitize -j "$jobs"

echo "== fuzzing"
CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DJOSEPHUS_FUZZ=ON -DJOSEPHUS_SANITIZE=ON \
  -DJOSEPHUS_WINDOW=OFF -DJOSEPHUS_TESTS=OFF -DJOSEPHUS_BENCH=OFF
cmake --build build/fuzz -j "$jobs"
ctest --test-dir build/fuzz -j "$jobs"

echo "== benchmarks"
build/release/bench/core_bench --benchmark_min_time=0.05
build/release/bench/window_bench --benchmark_min_time=0.2
bench/accessible_press_bench.sh build/release/bench/window_bench --benchmark_min_time=0.2
