#!/usr/bin/env bash
# Builds Qt for 64-bit Windows (static, release, MinGW-w64) from Debian's own
# qt6-base source package, with only what the window and its tests use, and
# prints the install prefix. The result is kept per machine in
#   ${XDG_CACHE_HOME:-$HOME/.cache}/josephus/qt-windows-<key>
# where the key is Qt's version and a digest of everything that shapes the
# build (configure options, source, compilers, host tools, this script), so a
# second run only prints the prefix. The host tools (moc, uic, rcc) are
# Debian's Qt of the same version in /usr.
#
# Usage: scripts/windows_qt.sh [--print-prefix]
#   --print-prefix  prints where the build is or would be kept, building nothing
# CMAKE_BUILD_PARALLEL_LEVEL caps the jobs (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
project=$PWD
toolchain=$project/cmake/mingw-w64.cmake
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

# shellcheck source=scripts/qt_source.sh
. scripts/qt_source.sh

# Host Qt and the source must be the same Debian version.
version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
qt_version=${version%%+*}

# Qt Core, Gui, Widgets and Test with the windows platform plugin; everything
# else the window does not use is switched off, which is what keeps the first
# build short.
options=(
  -static -static-runtime -release -nomake examples -nomake tests
  # Qt's unity build: 32 sources compiled as one unit, for some 40 % less
  # CPU time than one at a time (a compiler takes up to 1.3 GB then).
  -unity-build
  -no-opengl -no-feature-vulkan -no-dbus -no-icu -no-feature-zstd
  -no-feature-network -no-feature-sql -no-feature-printsupport -no-feature-concurrent -no-feature-xml
  -qt-zlib -qt-libpng -qt-harfbuzz -qt-pcre -qt-doubleconversion -no-libjpeg -no-gif -no-freetype
  # Debian's source drops the tablet headers, which MinGW lacks as well.
  -no-feature-tabletevent
  # The GDI font list, whose faces match Windows' own metrics under Wine as
  # on Windows (with DirectWrite 3's, Wine 10 gives the title and the
  # prompt wider faces). Qt 6.8 does not compile without DirectWrite and
  # Direct2D themselves; Direct2D 1.1 off leaves out only the Direct2D
  # platform plugin, a second build of the windows one that nothing uses.
  -no-feature-directwrite3 -no-feature-direct2d1_1
  # Core and Gui parts the window does not use.
  -no-feature-sharedmemory -no-feature-systemsemaphore -no-feature-timezone -no-feature-mimetype
  -no-feature-jalalicalendar -no-feature-hijricalendar -no-feature-islamiccivilcalendar
  -no-feature-sessionmanager -no-feature-systemtrayicon -no-feature-desktopservices
  -no-feature-pdf -no-feature-picture -no-feature-movie -no-feature-cssparser -no-feature-whatsthis
  -no-feature-textmarkdownreader -no-feature-textmarkdownwriter -no-feature-textodfwriter
  -no-feature-undocommand -no-feature-undostack -no-feature-undogroup -no-feature-standarditemmodel
  -no-feature-filesystemmodel -no-feature-imageformat_ppm -no-feature-imageformat_xbm
  # Widgets the window does not use (it has buttons, line edits, list views,
  # a plain text view and labels). The classic Windows style draws them: the
  # Vista style needs spin boxes, tree, table and input dialogs besides.
  -no-feature-style-fusion -no-feature-style-stylesheet -no-feature-style-windowsvista
  -no-feature-treewidget -no-feature-listwidget -no-feature-tablewidget -no-feature-tableview
  -no-feature-treeview -no-feature-columnview -no-feature-datawidgetmapper -no-feature-undoview
  -no-feature-commandlinkbutton -no-feature-datetimeedit -no-feature-calendarwidget -no-feature-spinbox
  -no-feature-textbrowser -no-feature-splashscreen -no-feature-splitter -no-feature-lcdnumber
  -no-feature-tabbar -no-feature-tabwidget -no-feature-combobox -no-feature-fontcombobox
  -no-feature-toolbox -no-feature-dockwidget -no-feature-mdiarea -no-feature-statusbar
  -no-feature-progressbar -no-feature-dial -no-feature-scroller
  -no-feature-graphicsview -no-feature-graphicseffect -no-feature-syntaxhighlighter -no-feature-sizegrip
  -no-feature-keysequenceedit -no-feature-completer -no-feature-fscompleter -no-feature-colordialog
  -no-feature-filedialog -no-feature-fontdialog -no-feature-progressdialog -no-feature-inputdialog
  -no-feature-errormessage -no-feature-wizard
)

# Everything that shapes the result: the options, Debian's source version,
# the compilers, Windows headers and binutils, the host tools, CMake, Ninja
# the toolchain file and this script.
key_input() {
  printf '%s\n' "${options[@]}"
  dpkg-query -W -f='${Package} ${Version}\n' qt6-base-dev qt6-base-dev-tools g++-mingw-w64-x86-64-posix \
    gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64 cmake ninja-build
  cat "$toolchain" "$project/scripts/windows_qt.sh" "$project/scripts/qt_source.sh"
}
start_cached_qt_build windows "$qt_version-$(key_input | sha256sum | cut -c1-16)" "$version" "$@"
mkdir -p "$work/build"
(
  cd "$work/build"
  "$source_dir/configure" -prefix "$prefix" -qt-host-path /usr "${options[@]}" -- -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  cmake --build . --parallel "$jobs"
  cmake --install .
) >&2
touch "$prefix/.complete"
echo "$prefix"
