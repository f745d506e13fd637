#!/usr/bin/env bash
# Builds the run command's tree (the "program" preset: the program target
# alone, no tests) afresh in a temporary folder, installs it, and checks that
# it installs the same files as the optimised build it is compared with.
# Usage: program_build_test.sh SOURCE_DIR RELEASE_BUILD_DIR
set -uo pipefail
source=$1 release=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

. "$(dirname "$0")/../tally.sh"

listing() { (cd "$1" && find . -type f | sort); }
check "the program preset configures" cmake -S "$source" -B "$work/program" --preset program
# As the run command builds it: its build preset's one target.
check "the program target builds" cmake --build "$work/program" --target josephus
check "cmake --install of that build" cmake --install "$work/program" --prefix "$work/program-prefix"
check "cmake --install of the optimised build" cmake --install "$release" --prefix "$work/release-prefix"
listing "$work/program-prefix" >"$work/program.files"
listing "$work/release-prefix" >"$work/release.files"
check "the program build installs files" test -s "$work/program.files"
check "both install the same files" diff "$work/release.files" "$work/program.files"

tally
