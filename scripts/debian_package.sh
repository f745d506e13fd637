#!/usr/bin/env bash
# The Debian source package of the checkout's last commit, built as Debian
# builds it, on each Debian stable (default: this machine's and the other),
# each time in fresh minimal systems (scripts/in_debian.sh --minimal): the
# source and binary packages from the Build-Depends alone, a second build
# that must give the same bytes, lintian on them; then in another fresh
# system install, remove, purge, install again and upgrade with nothing left
# behind, and the autopkgtest (the game of 41 played on a virtual display).
# Usage: debian_package.sh [SUITE...]
set -uo pipefail
cd "$(dirname "$0")/.." || exit
this=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ "$this" = trixie ] && other=bookworm || other=trixie
[ $# -gt 0 ] || set -- "$this" "$other"
commit=$(git rev-parse --verify 'HEAD^{commit}') || { echo "not a Git checkout" >&2; exit 1; }

status=0
for suite in "$@"; do
  # Inside, build/ is build/debian-SUITE/ (see in_debian.sh).
  work=build/debian-$suite/source-package
  rm -rf "$work"
  trees=(first second-build-in-a-longer-folder)
  for tree in "${trees[@]}"; do
    mkdir -p "$work/$tree"
    git archive --prefix=josephus/ "$commit" | tar -x -C "$work/$tree" || exit 1
  done
  # The second tree's files with the time of now, as a fresh checkout's,
  # where git archive gives the commit's. (Files older than the changelog's
  # date keep their times in a package; later ones take its date.)
  find "$work/${trees[1]}" -exec touch -h {} +
  inside=("${trees[@]/#/build/source-package/}")
  echo "== Debian $suite: building $commit"
  start=$SECONDS
  scripts/in_debian.sh --network --minimal "$suite" -- tests/debian/build.sh "${inside[@]/%//josephus}" ||
    status=1
  echo "-- built and checked in $((SECONDS - start)) s"
  start=$SECONDS
  echo "== Debian $suite: installing"
  scripts/in_debian.sh --network --minimal "$suite" -- tests/debian/install_test.sh build/source-package/first ||
    status=1
  echo "-- installed and tested in $((SECONDS - start)) s"
done
exit "$status"
