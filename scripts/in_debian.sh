#!/usr/bin/env bash
# Runs a command in this project tree inside a minimal Debian system of
# another release (say trixie on a bookworm machine), made once per machine
# with debootstrap from the Debian archive the machine's apt uses, with the
# project's packages installed in it by its own scripts/deps.sh.
#
# Usage: scripts/in_debian.sh [--network] [--minimal] SUITE -- COMMAND...
#        scripts/in_debian.sh [--minimal] --print-root SUITE
#
# The system is kept in ${XDG_CACHE_HOME:-$HOME/.cache}/josephus/debian-<key>,
# where the key is the suite and a digest of what shapes it (the archive's
# address, the architecture, debootstrap's and the keyring's versions, how
# this script makes it, and scripts/deps.sh): a change to any of them makes a new one
# (older ones can be deleted by hand). One is made at a time, with a lock.
#
# COMMAND runs as root in the checkout (bound at /src/josephus), with the
# checkout's build/ replaced by build/debian-SUITE/, so the builds inside
# never meet the machine's own. It runs in private namespaces: its own
# processes (whatever it leaves is ended with it), mounts (a fresh /tmp,
# /run and home) and network with only loopback, so it sees no X server,
# bus or screen reader of the machine. --network keeps the machine's network
# instead, for a command that downloads. The user's cache directory for the
# project is bound in too, at /root/.cache/josephus.
#
# --minimal: debootstrap's minimal system alone (its own key, without
# deps.sh), and the command runs on a throw-away layer over it, so every
# command finds it as it was made. The packages apt downloads there are kept
# beside it (debian-<key>.packages) and found there next time.
# CMAKE_BUILD_PARALLEL_LEVEL, CTEST_PARALLEL_LEVEL and ORCA_TEST_WAIT are
# passed on.
set -euo pipefail
self=$(realpath "$0")
project=$(dirname "$(dirname "$self")")

usage() {
  echo "usage: in_debian.sh [--network] [--minimal] SUITE -- COMMAND... | in_debian.sh [--minimal] --print-root SUITE" >&2
  exit 2
}

# The first "deb" entry of the machine's own release in its apt sources
# (the main archive, not the security or updates suites).
archive_uri() {
  local codename uri
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  # shellcheck disable=SC2016 # apt fills in the $(...) fields
  targets() { apt-get indextargets --format '$(TARGET_OF) $(CODENAME) $(REPO_URI)' 2>/dev/null; }
  uri=$(targets | awk -v c="$codename" '$1 == "deb" && $2 == c { print $3; exit }')
  if [ -z "$uri" ]; then
    # Lists not fetched yet (a fresh image): fetch them once and ask again.
    "${sudo[@]}" apt-get update -qq >&2
    uri=$(targets | awk -v c="$codename" '$1 == "deb" && $2 == c { print $3; exit }')
  fi
  [ -n "$uri" ] || { echo "in_debian.sh: no Debian archive in the apt sources" >&2; exit 1; }
  echo "$uri"
}


# Mounts what a system needs to run in $1 (in this process's own mount
# namespace: all of it goes when the namespace does).
mount_system() {
  local root=$1
  # unshare, which the screen reader test calls, needs the root to be a mount.
  mount --bind "$root" "$root"
  mount -t proc proc "$root/proc"
  mount -t sysfs sysfs "$root/sys"
  mount --rbind /dev "$root/dev"
  mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
  mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
  mount -t tmpfs -o mode=755 tmpfs "$root/run"
  mount -t tmpfs -o mode=700 tmpfs "$root/root"
  mkdir -p "$root/src/josephus" "$root/root/.cache/josephus"
  mount --bind "$cache" "$root/root/.cache/josephus"
  mount --bind "$project" "$root/src/josephus"
}

# In the private namespaces (see the end): mounts, then the command.
if [ "${1:-}" = --inside ]; then
  shift
  root=$1 cache=$2 network=$3 build=$4 layer=$5
  shift 5
  if [ "$layer" != - ]; then
    # The system as made, with the packages kept from earlier commands, under
    # a layer that takes every change and goes with the command.
    mkdir -p "$layer/upper" "$layer/work" "$layer/root"
    mount -t overlay overlay -o "lowerdir=$root.packages:$root,upperdir=$layer/upper,workdir=$layer/work" \
      "$layer/root"
    root=$layer/root
  fi
  if [ "$network" = none ]; then
    ip link set lo up
  else
    cp /etc/resolv.conf "$root/etc/resolv.conf"
  fi
  mount_system "$root"
  if [ "$build" != - ]; then
    mkdir -p "$root/src/josephus/build"
    mount --bind "$build" "$root/src/josephus/build"
  fi
  environment=(HOME=/root XDG_CACHE_HOME=/root/.cache LANG=C.UTF-8 TERM="${TERM:-dumb}"
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
  for name in CMAKE_BUILD_PARALLEL_LEVEL CTEST_PARALLEL_LEVEL ORCA_TEST_WAIT DEBIAN_FRONTEND; do
    [ -z "${!name:-}" ] || environment+=("$name=${!name}")
  done
  # Not exec: this shell is the namespace's first process and reaps the
  # orphans of the command; when it ends, so does everything left inside.
  status=0
  chroot "$root" /usr/bin/env -i "${environment[@]}" /bin/sh -c 'cd /src/josephus && exec "$@"' sh "$@" ||
    status=$?
  exit "$status"
fi

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
network=none
print_root=""
minimal=""
while true; do
  case "${1:-}" in
    --network) network=host ;;
    --print-root) print_root=1 ;;
    --minimal) minimal=1 ;;
    *) break ;;
  esac
  shift
done
suite=${1:-}
[[ $suite =~ ^[a-z]+$ ]] || usage
shift
if [ -z "$print_root" ]; then
  if [ "${1:-}" != -- ] || [ $# -lt 2 ]; then usage; fi
  shift
fi

cache=${XDG_CACHE_HOME:-$HOME/.cache}/josephus
uri=$(archive_uri)

# Runs "$@" as root (through sudo when needed) in private mount and process
# namespaces, the network one too unless $network is "host".
enter() {  # root network build layer -- command...
  local flags=(--mount --pid --fork --kill-child) passed=() name
  [ "$2" != none ] || flags+=(--net)
  # Through env, since sudo would drop them.
  for name in CMAKE_BUILD_PARALLEL_LEVEL CTEST_PARALLEL_LEVEL ORCA_TEST_WAIT DEBIAN_FRONTEND TERM; do
    [ -z "${!name:-}" ] || passed+=("$name=${!name}")
  done
  "${sudo[@]}" env "${passed[@]}" unshare "${flags[@]}" "$self" --inside "$1" "$cache" "$2" "$3" "$4" "${@:6}"
}

# Makes the system in $1/root: debootstrap's minimal one, then (unless
# --minimal) the project's packages, installed by its own scripts/deps.sh
# inside.
make_system() {
  local start=$SECONDS made
  "${sudo[@]}" debootstrap --variant=minbase --keyring=/usr/share/keyrings/debian-archive-keyring.gpg \
    "$suite" "$1/root" "$uri" >"$1/debootstrap.log" 2>&1 ||
    { tail -n 20 "$1/debootstrap.log" >&2; return 1; }
  made=$SECONDS
  # Packages set up inside start no services.
  printf '#!/bin/sh\nexit 101\n' | "${sudo[@]}" tee "$1/root/usr/sbin/policy-rc.d" >/dev/null
  "${sudo[@]}" chmod 755 "$1/root/usr/sbin/policy-rc.d"
  if [ -n "$minimal" ]; then
    echo "Debian $suite (minimal) made in $((made - start)) s" >&2
    return 0
  fi
  DEBIAN_FRONTEND=noninteractive enter "$1/root" host - - -- sh -c 'scripts/deps.sh && apt-get clean' >&2
  echo "Debian $suite made in $((made - start)) s, its packages installed in $((SECONDS - made)) s" >&2
}

# Everything that shapes the made system.
key_input() {
  echo "$suite $(dpkg --print-architecture) $uri"
  dpkg-query -W -f='${Package} ${Version}\n' debootstrap debian-archive-keyring
  declare -f make_system
  if [ -n "$minimal" ]; then echo minimal; else sha256sum <"$project/scripts/deps.sh"; fi
}
key=$suite-$(key_input | sha256sum | cut -c1-16)
root=$cache/debian-$key
if [ -n "$print_root" ]; then
  echo "$root"
  exit 0
fi

mkdir -p "$cache"
# One maker per key; the others wait, then find it made. Once made, the
# lock is shared, so several commands can run in it at once.
exec 9>"$root.lock"
flock -s 9
[ -f "$root.complete" ] || flock 9
if [ ! -f "$root.complete" ]; then
  "${sudo[@]}" rm -rf "$root"
  work=$(mktemp -d "$cache/debian-$key.XXXXXX")
  trap '"${sudo[@]}" rm -rf "$work"' EXIT
  echo "Making a Debian $suite system in $root (from $uri)" >&2
  make_system "$work"
  "${sudo[@]}" mv "$work/root" "$root"
  touch "$root.complete"
fi
flock -s 9

build=$project/build/debian-$suite
mkdir -p "$build"
status=0
layer=-
if [ -n "$minimal" ]; then
  layer=$(mktemp -d "$cache/debian-$key.layer.XXXXXX")
  "${sudo[@]}" mkdir -p "$root.packages/var/cache/apt/archives"
  trap '"${sudo[@]}" rm -rf "${work:-}" "$layer"' EXIT
fi
enter "$root" "$network" "$build" "$layer" -- "$@" || status=$?
if [ -n "$minimal" ]; then
  # What apt downloaded is kept for the next command, each file put whole
  # under its name (which holds its version: the same name, the same bytes).
  for package in "$layer"/upper/var/cache/apt/archives/*.deb; do
    [ -f "$package" ] || continue
    kept=$root.packages/var/cache/apt/archives/${package##*/}
    [ -e "$kept" ] || { "${sudo[@]}" cp "$package" "$kept.$$" && "${sudo[@]}" mv "$kept.$$" "$kept"; }
  done
fi
# What root made in the checkout belongs to the checkout's owner.
[ ${#sudo[@]} -eq 0 ] || "${sudo[@]}" chown -R "$(id -u):$(id -g)" "$build"
exit "$status"
