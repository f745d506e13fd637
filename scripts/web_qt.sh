#!/usr/bin/env bash
# Builds Qt for WebAssembly (static, release, without threads) with Debian's
# emscripten from Debian's own qt6-base source package, with only what the
# window uses, and prints the install prefix. The result is kept per machine in
#   ${XDG_CACHE_HOME:-$HOME/.cache}/josephus/qt-web-<key>
# where the key is Qt's version and a digest of everything that shapes the
# build (configure options, source, emscripten and its compilers, host
# tools, this script), so a second run only prints the prefix. The prefix
# also holds the stand-in emscripten SDK folder (emsdk/) through which Qt
# finds Debian's emscripten, whose system libraries come built with it.
#
# Usage: scripts/web_qt.sh [--print-prefix]
#   --print-prefix  prints where the build is or would be kept, building nothing
# CMAKE_BUILD_PARALLEL_LEVEL caps the jobs (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
project=$PWD
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

# shellcheck source=scripts/qt_source.sh
. scripts/qt_source.sh

# Host Qt and the source must be the same Debian version.
version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
qt_version=${version%%+*}
emscripten_root=/usr/share/emscripten
toolchain=$emscripten_root/cmake/Modules/Platform/Emscripten.cmake

# Qt Core, Gui and Widgets with the wasm platform; everything else the
# window does not use is switched off, which is what keeps the build short.
# Without threads the page needs no cross-origin isolation from its server.
options=(
  -platform wasm-emscripten -static -release -nomake examples -nomake tests
  -no-feature-thread
  # Qt's unity build: sources compiled in groups, for much less CPU time.
  -unity-build
  # Debian's source has no bundled SQLite.
  -no-feature-sql -no-feature-sql-sqlite
  -no-feature-network -no-feature-printsupport -no-feature-concurrent -no-feature-xml -no-feature-testlib
  -no-feature-zstd -no-libjpeg -no-gif -no-icu
  -qt-zlib -qt-libpng -qt-harfbuzz -qt-pcre -qt-doubleconversion -qt-freetype
  # Core and Gui parts the window does not use.
  -no-feature-sharedmemory -no-feature-systemsemaphore -no-feature-timezone -no-feature-mimetype
  -no-feature-jalalicalendar -no-feature-hijricalendar -no-feature-islamiccivilcalendar
  -no-feature-sessionmanager -no-feature-systemtrayicon -no-feature-desktopservices
  -no-feature-pdf -no-feature-picture -no-feature-movie -no-feature-cssparser -no-feature-whatsthis
  -no-feature-textmarkdownreader -no-feature-textmarkdownwriter -no-feature-textodfwriter
  -no-feature-undocommand -no-feature-undostack -no-feature-undogroup -no-feature-standarditemmodel
  -no-feature-filesystemmodel -no-feature-imageformat_ppm -no-feature-imageformat_xbm
  # Widgets the window does not use (it has buttons, line edits, list views,
  # a plain text view and labels).
  -no-feature-style-stylesheet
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
# emscripten with its compilers, the host tools, CMake, Ninja and this script.
key_input() {
  printf '%s\n' "${options[@]}"
  dpkg-query -W -f='${Package} ${Version}\n' qt6-base-dev qt6-base-dev-tools emscripten binaryen \
    cmake ninja-build
  emcc --version | head -n 1
  cat "$project/scripts/web_qt.sh" "$project/scripts/qt_source.sh"
}
start_cached_qt_build web "$qt_version-$(key_input | sha256sum | cut -c1-16)" "$version" "$@"
# Qt's configure finds emscripten through an SDK folder: its .emscripten
# names the root below the SDK as the SDK writes it, and upstream/emscripten
# is where the SDK keeps it (here Debian's).
mkdir -p "$prefix/emsdk/upstream" "$work/build"
ln -s "$emscripten_root" "$prefix/emsdk/upstream/emscripten"
# shellcheck disable=SC2016 # the SDK's own Python expression, not the shell's
echo "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'" >"$prefix/emsdk/.emscripten"
export EMSDK=$prefix/emsdk
(
  cd "$work/build"
  "$source_dir/configure" -prefix "$prefix" -qt-host-path /usr "${options[@]}" -- -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  cmake --build . --parallel "$jobs"
  cmake --install .
) >&2
touch "$prefix/.complete"
echo "$prefix"
