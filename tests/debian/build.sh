#!/usr/bin/env bash
# In a fresh minimal Debian (scripts/in_debian.sh --minimal): installs the
# source package's Build-Depends and nothing else, builds the source and
# binary packages with dpkg-buildpackage, and checks them with lintian.
# With a second tree, builds that too, in a folder of another name and
# length, with other file times, time zone, locale and umask and without the
# tests, and checks that both give the same binary packages byte for byte.
# Usage: build.sh FIRST_TREE [SECOND_TREE]
set -uo pipefail
first=$1 second=${2:-}
export DEBIAN_FRONTEND=noninteractive
# As many jobs as the test command's builds take.
export DEB_BUILD_OPTIONS=${DEB_BUILD_OPTIONS:-parallel=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=tests/tally.sh
. "$(dirname "$0")/../tally.sh"

step() {  # what, command...: a timed step; its output is kept in a log beside the tree
  local what=$1 start=$SECONDS log
  shift
  log=$(dirname "$first")/$(tr ' ' - <<<"$what").log
  if "$@" >"$log" 2>&1; then
    pass "$what ($((SECONDS - start)) s)"
  else
    fail "$what ($((SECONDS - start)) s); the end of $log:"
    tail -n 40 "$log" | sed 's/^/    /'
    return 1
  fi
}

build() {  # tree
  (cd "$1" && dpkg-buildpackage -us -uc)
}
# The same in another time zone, locale and umask, without the tests.
build_elsewhere() {  # tree
  (umask 002 && cd "$1" && TZ=Asia/Tokyo LC_ALL=C DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-} nocheck" \
    dpkg-buildpackage -us -uc)
}

# A clean build: none of what the Build-Depends bring is there before.
not_installed() { ! dpkg-query -W -f='${Status}\n' "$@" 2>/dev/null | grep -q 'ok installed'; }
check "the system has no debhelper, CMake or Qt before the build" not_installed debhelper cmake qt6-base-dev
step "apt-get update" apt-get update || { tally; exit 1; }
step "apt-get build-dep installs the Build-Depends" \
  apt-get build-dep -y --no-install-recommends "$(realpath "$first")" || { tally; exit 1; }
step "dpkg-buildpackage builds source and binary packages" build "$first" || { tally; exit 1; }
folder=$(dirname "$first")
changes=$(find "$folder" -maxdepth 1 -name '*.changes' | head -n 1)
check "the build made a .dsc, a .deb and a .changes" \
  sh -c "ls '$folder'/*.dsc '$folder'/*.deb '$changes'"

if [ -n "$second" ]; then
  step "a second build elsewhere without the tests (nocheck)" build_elsewhere "$second"
  for package in "$folder"/*.deb "$folder"/*.tar.*; do
    other=$(dirname "$second")/${package##*/}
    sha256sum "$package" "$other"
    check "${package##*/} is the same in both builds" cmp "$package" "$other"
  done
fi

# Debian's checks on the .changes take the source package, the binary ones
# and the .changes itself; every finding down to the pedantic ones is
# shown, errors and warnings fail.
step "apt-get installs lintian" apt-get install -y --no-install-recommends lintian
lintian --version
start=$SECONDS
lintian --display-info --pedantic --fail-on error,warning "$changes" >"$work/lintian" 2>&1
status=$?
cat "$work/lintian"
check "lintian finds no error or warning in the .dsc, the .deb and the .changes ($((SECONDS - start)) s)" \
  sh -c "[ $status -eq 0 ] && ! grep -q '^[EW]: ' '$work/lintian'"
tally
