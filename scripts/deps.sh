#!/usr/bin/env bash
# Installs the Debian packages that are missing, so a second run costs
# nothing. Usage: deps.sh [run|test|web]
#   run   what building and running the window needs (scripts/run.sh)
#   test  that and what the tests, benchmarks, fuzzing, packaging and the
#         Windows build need (the default; scripts/test.sh and the others)
#   web   what the browser build and its tests add (scripts/web.sh calls it
#         where that stage runs: some 2 GB that no other machine needs)
set -euo pipefail
wanted=${1:-test}

# Building and running the window.
run_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev
  libxcb1-dev                         # why an X display Qt gave up on cannot be reached
  fonts-liberation                    # Times New Roman's metric twin, with Cyrillic
  qt6-translations-l10n               # Qt's own texts in Bulgarian, built into the program
  qt6-wayland                         # Qt's Wayland platform, for Wayland desktops
)

# The tests and the other builds, on top of the above.
test_packages=(
  locales                             # a decimal-comma locale for the conversion tests
  # The second compiler, libFuzzer and the sanitizer runtimes (libclang-rt-dev
  # names the runtime of the release's default Clang), formatting.
  clang libclang-rt-dev clang-format
  clang-tidy shellcheck               # static analysis of the sources and the scripts
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick python3  # the end-to-end test on a virtual display
  python3-gi gir1.2-atspi-2.0          # presses timed with a listener on the accessibility bus
  accerciser                          # GNOME's accessibility validator, its Basic schema run over the window
  orca speech-dispatcher speech-dispatcher-espeak-ng  # the screen reader test: Orca, speech and a voice
  openbox at-spi2-core dbus-daemon dbus-bin           # its window manager, accessibility bus and session bus
  dconf-gsettings-backend gsettings-desktop-schemas libglib2.0-bin  # the desktop's accessibility switch
  util-linux                          # unshare, setsid: the tests' private namespaces and sessions
  desktop-file-utils appstream        # validation of the desktop metadata
  hicolor-icon-theme                  # its index, to look the launcher's icon up as menus do
  binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev  # the Windows resource script
  g++-mingw-w64-x86-64-posix googletest wine wine64  # the core and its tests built for Windows, run under Wine
  dpkg-dev file                       # the Debian package and its dependencies
  lintian man-db bsdextrautils        # Debian's checks of the package, its manual pages read back
  git                                 # the package built twice from one commit, to compare
  weston                              # a headless Wayland compositor for the native Wayland test
  x11-utils                           # xprop, to read the window's class
  # The other Debian stable, made with debootstrap (scripts/in_debian.sh),
  # its network namespace's loopback brought up with ip.
  debootstrap debian-archive-keyring iproute2
  qt6-gtk-platformtheme xsettingsd    # the desktop's GTK theme and its high-contrast ones for the window
  # The window for Windows: Qt built from Debian's qt6-base source (apt-get
  # source unpacks it with dpkg-dev), the NSIS installer, and the
  # Wine end-to-end test's clipboard reader.
  nsis xclip
  # The MSI for school networks (wixl, and libmsi to set its summary),
  # signing with a distributor's certificate and the tests' own authority,
  # and the Windows files' resources and the MSI's tables read back.
  msitools wixl gir1.2-libmsi-1.0 osslsigncode openssl python3-pefile
)

# The window for web browsers (scripts/web.sh): Qt for WebAssembly built with
# emscripten from the qt6-base source, tested in headless Chromium driven
# over the DevTools protocol from Python.
web_packages=(
  emscripten                          # with its Clang, LLVM, binaryen and Node
  chromium python3-websocket
  qt6-base-dev qt6-base-dev-tools dpkg-dev  # the host Qt tools and apt-get source
)

case "$wanted" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  web) packages=("${web_packages[@]}") ;;
  *)
    echo "usage: deps.sh [run|test|web]" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq -o DPkg::Lock::Timeout=900
# Waits for another install into the same system (a shared Debian system of
# scripts/in_debian.sh) rather than failing on its lock.
"${sudo[@]}" apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=900 "${missing[@]}"
