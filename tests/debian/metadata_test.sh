#!/usr/bin/env bash
# The Debian source package says what the build says: its name, version and
# maintainer are the ones CMakeLists.txt sets, which the program, the
# metainfo and the CPack package take.
# Usage: metadata_test.sh SOURCE_DIR PROGRAM VERSION MAINTAINER
set -uo pipefail
source=$1 program=$2 version=$3 maintainer=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=tests/tally.sh
. "$(dirname "$0")/../tally.sh"
debian=$source/debian

# The newest changelog entry's first and last lines, read as Debian reads
# them: "NAME (VERSION) DISTRIBUTION; urgency=..." and " -- MAINTAINER  DATE".
read -r name entry_version _ <"$debian/changelog"
trailer=$(grep -m 1 '^ -- ' "$debian/changelog")
field() { sed -n "s/^$2: //p" "$debian/$1" | head -n 1; }

expect() {  # description, got, wanted
  if [ "$2" = "$3" ]; then pass "$1"; else fail "$1: got '$2', wanted '$3'"; fi
}
expect "the changelog's newest entry is for $program" "$name" "$program"
expect "the changelog's newest entry is version $version" "$entry_version" "($version)"
expect "the changelog's newest entry is signed by the maintainer" "${trailer#' -- '}" \
  "$maintainer  ${trailer#*>  }"
expect "the source package is $program" "$(field control Source)" "$program"
expect "the binary package is $program" "$(field control Package)" "$program"
expect "the maintainer is $maintainer" "$(field control Maintainer)" "$maintainer"
expect "the copyright file names the program" "$(field copyright Upstream-Name)" "$program"
expect "the copyright file's contact is the maintainer" "$(field copyright Upstream-Contact)" "$maintainer"
# A native package: its version is the program's own, with no Debian revision.
expect "the source format is native" "$(cat "$debian/source/format")" "3.0 (native)"
check "debian/rules is executable" test -x "$debian/rules"
tally
