#!/usr/bin/env bash
# In a fresh minimal Debian (scripts/in_debian.sh --minimal), with the
# packages that build.sh made in FOLDER: the binary package installed,
# removed, purged, installed again and upgraded from an earlier version,
# leaving nothing behind; then the source package's autopkgtest on this
# system (autopkgtest's null server), which plays the game of 41 with the
# installed program.
# Usage: install_test.sh FOLDER
set -uo pipefail
folder=$(realpath "$1")
export DEBIAN_FRONTEND=noninteractive
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=tests/tally.sh
. "$(dirname "$0")/../tally.sh"
deb=$(find "$folder" -maxdepth 1 -name 'josephus_*.deb' | head -n 1)
changes=$(find "$folder" -maxdepth 1 -name '*.changes' | head -n 1)
if [ -z "$deb" ] || [ -z "$changes" ]; then
  echo "no package in $folder"
  exit 1
fi
package=$(dpkg-deb -f "$deb" Package) version=$(dpkg-deb -f "$deb" Version)

# Every file and folder of the system with its type and mode, and a file's
# size, but for what apt and dpkg keep of their own work (dpkg's records of
# each package, info/, stay in) and the mounts of this session.
snapshot() {
  find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /run -o -path /tmp -o -path /root \
    -o -path /src -o -path /var/log -o -path /var/cache/apt -o -path /var/lib/apt -o -path /var/cache/debconf \
    -o -path '/var/lib/dpkg/*-old' -o -path /var/lib/dpkg/status -o -path /var/lib/dpkg/available \
    -o -path '/var/lib/dpkg/lock*' -o -path /var/lib/dpkg/triggers -o -path /var/lib/dpkg/updates \
    -o -path /etc/ld.so.cache -o -path /var/cache/ldconfig \) -prune \
    -o -type d -printf '%y %m %p\n' -o -printf '%y %m %s %p\n' | sort >"$1"
}
nothing_left() {  # snapshot taken before
  snapshot "$work/now"
  diff "$1" "$work/now"
}
packages() { dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 != "un" { print $2 }' | sort; }
# The package purged, then every package that came since the start, as
# piuparts does (apt's autoremove keeps those that a package of the system
# only suggests).
purge() {
  local extra
  dpkg --purge "$package" || return 1
  mapfile -t extra < <(packages | comm -13 "$work/packages" -)
  [ ${#extra[@]} -eq 0 ] || apt-get purge -y "${extra[@]}"
}
installed() { [ "$(dpkg-query -W -f='${Status} ${Version}' "$package" 2>/dev/null)" = "install ok installed $1" ]; }

check "the system has neither the package nor Qt before the install" \
  sh -c "! dpkg-query -W -f='\${Status}\n' '$package' libqt6widgets6 libqt6widgets6t64 2>/dev/null | grep -q 'ok installed'"
check "apt-get update" apt-get update
snapshot "$work/before"
packages >"$work/packages"

# The earlier version: this package relabelled, with a file a later
# version no longer has, which the upgrade must take away.
dpkg-deb -R "$deb" "$work/earlier"
sed -i "s/^Version: .*/Version: $version~earlier/" "$work/earlier/DEBIAN/control"
mkdir -p "$work/earlier/usr/share/doc/$package"
echo "gone in $version" >"$work/earlier/usr/share/doc/$package/EARLIER"
dpkg-deb --root-owner-group -b "$work/earlier" "$work/earlier.deb" >/dev/null

check "apt-get installs the package and what it depends on" apt-get install -y --no-install-recommends "$deb"
check "the package is installed, version $version" installed "$version"
dpkg-query -L "$package" >"$work/files"
check "the installed files are those the package lists" dpkg --verify "$package"
# Without a display the program says why in one line and exits with 1:
# its libraries load and it runs to its own refusal.
run_status=0
env -u DISPLAY -u WAYLAND_DISPLAY "/usr/bin/$package" >"$work/run" 2>&1 || run_status=$?
check "the installed program runs and, with no display, exits with 1" \
  sh -c "[ $run_status -eq 1 ] || { cat '$work/run'; exit 1; }"
check "apt-get removes it" apt-get remove -y "$package"
check "no file of the package is left after remove" \
  sh -c "while read -r path; do [ -d \"\$path\" ] || [ ! -e \"\$path\" ] || echo \"left: \$path\"; done <'$work/files' | grep . && exit 1 || exit 0"
check "it is purged, and what it brought" purge
check "after the purge the system is as it was" nothing_left "$work/before"
check "dpkg knows nothing of it" sh -c "! dpkg-query -W '$package' 2>/dev/null | grep -q ."

check "apt-get installs it again" apt-get install -y --no-install-recommends "$deb"
check "installed again, version $version" installed "$version"
check "it is purged again, and what it brought" purge
check "the system is as it was again" nothing_left "$work/before"

check "apt-get installs the earlier version" apt-get install -y --no-install-recommends "$work/earlier.deb"
check "the earlier version is installed" installed "$version~earlier"
check "apt-get upgrades it to $version" apt-get install -y --no-install-recommends "$deb"
check "the upgraded package is version $version" installed "$version"
check "the upgrade left no file of the earlier version" test ! -e "/usr/share/doc/$package/EARLIER"
check "the upgraded files are those the package lists" dpkg --verify "$package"
check "the upgraded package's files are a fresh install's" sh -c "dpkg-query -L '$package' | diff '$work/files' -"
check "the upgraded package is purged, and what it brought" purge
check "the system is as it was after the upgrade and purge" nothing_left "$work/before"

# The autopkgtest, with the tests of the source package in the .changes and
# its binary packages; the testbed is this system.
check "apt-get installs autopkgtest" apt-get install -y --no-install-recommends autopkgtest
autopkgtest --output-dir "$work/autopkgtest" "$changes" -- null >"$work/autopkgtest.log" 2>&1
autopkgtest_status=$?
cat "$work/autopkgtest.log"
check "the autopkgtest passes" test "$autopkgtest_status" -eq 0
tally
