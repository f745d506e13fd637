#!/usr/bin/env bash
# Builds a package twice from the same commit, in two folders of different
# names and lengths, with the sources' file times, the time zone, the locale
# and the build's umask changed between the two, and checks that both come
# out byte for byte the same. Prints both checksums; KEEP=1 keeps the two
# builds and prints where.
# Usage: reproducible.sh deb|windows [COMMIT]   (default: HEAD of this checkout)
#   deb      the Debian package (cpack --preset release)
#   windows  the Windows installer and MSI (cpack --preset windows; Qt for
#            Windows must be built, scripts/windows_qt.sh)
set -uo pipefail
kind=${1:-} commit=${2:-HEAD}
case $kind in
  deb) preset=release options=(-DBUILD_TESTING=OFF -DJOSEPHUS_BENCH=OFF) patterns=('*.deb') ;;
  windows) preset=windows options=(-DBUILD_TESTING=OFF) patterns=('*.exe' '*.msi') ;;
  *)
    echo "usage: reproducible.sh deb|windows [COMMIT]" >&2
    exit 2
    ;;
esac
source=$(cd "$(dirname "$0")/.." && pwd)
# Without Git there is no commit to build twice (77: a test's "skipped").
git -C "$source" rev-parse --git-dir >/dev/null 2>&1 || { echo "not a Git checkout: $source" >&2; exit 77; }
commit=$(git -C "$source" rev-parse --verify "$commit^{commit}") || exit 2
work=$(mktemp -d)
if [ -n "${KEEP:-}" ]; then echo "$work"; else trap 'rm -rf "$work"' EXIT; fi

# build FOLDER TZ LOCALE UMASK [SOURCE_TIME]: clones the commit into FOLDER,
# gives its files SOURCE_TIME (else the checkout's time) and packs it.
build() {
  local folder=$1
  git clone -q --no-checkout "$source" "$folder" && git -C "$folder" checkout -q "$commit" || return 1
  [ -z "${5:-}" ] || find "$folder" -path "$folder/.git" -prune -o -exec touch -h -d "$5" {} + || return 1
  (
    cd "$folder" || exit 1
    export TZ=$2 LC_ALL=$3
    umask "$4"
    cmake --preset $preset "${options[@]}" >build.log 2>&1 &&
      cmake --build --preset $preset --target josephus >>build.log 2>&1 &&
      # CPack gives the .deb's three members the modes of its temporary
      # files, which the umask shapes; packages are made under 022.
      (umask 022 && cpack --preset $preset >>build.log 2>&1)
  ) || { tail -n 30 "$folder/build.log" >&2; return 1; }
}
build "$work/a" UTC C.UTF-8 022 || exit 1
build "$work/second-build-in-a-longer-folder" Asia/Tokyo C 002 '2001-02-03 04:05:06' || exit 1
package() { find "$1/build" -path "*package/$2" | head -n 1; }
status=0
for pattern in "${patterns[@]}"; do
  first=$(package "$work/a" "$pattern") second=$(package "$work/second-build-in-a-longer-folder" "$pattern")
  if [ -z "$first" ] || [ -z "$second" ]; then
    echo "no package $pattern was made" >&2
    status=1
    continue
  fi
  sha256sum "$first" "$second" | sed "s|$work/||"
  if cmp -s "$first" "$second"; then
    echo "reproducible: $(basename "$first") is the same in both builds of $commit"
  else
    echo "NOT reproducible: the two builds' $(basename "$first") differ" >&2
    status=1
  fi
done
exit "$status"
