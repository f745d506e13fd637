#!/usr/bin/env bash
# Installs the built program into a temporary prefix and checks what a
# desktop needs of it, the Windows resources, and the Debian package.
# Usage: install_test.sh BUILD_DIR APP_ID PROGRAM VERSION
set -uo pipefail
build=$1 app_id=$2 program=$3 version=$4
# What is read and grepped here is UTF-8 (the Bulgarian manual page through
# col, the desktop entry), whatever locale the caller has, none included.
export LC_ALL=C.UTF-8
work=$(mktemp -d)
server=""
cleanup() {
  [ -z "$server" ] || { kill "$server" 2>/dev/null; wait "$server"; }
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# shellcheck source=tests/tally.sh
. "$(dirname "$0")/../tally.sh"

prefix=$work/prefix
check "cmake --install" cmake --install "$build" --prefix "$prefix"
desktop=$prefix/share/applications/$app_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
icons=$prefix/share/icons/hicolor
icon=$icons/32x32/apps/$app_id.png
check "program in bin/" test -x "$prefix/bin/$program"
check "desktop entry passes desktop-file-validate" desktop-file-validate "$desktop"
check "desktop entry names the program and icon" grep -qx "Exec=$program" "$desktop"
check "desktop entry has a Bulgarian name and comment" \
  sh -c "grep -q '^Name\[bg\]=' '$desktop' && grep -q '^Comment\[bg\]=' '$desktop' && grep -q '^Name=' '$desktop'"
check "metainfo passes appstreamcli validate" appstreamcli validate --no-net "$metainfo"
check "metainfo carries release $version" grep -q "<release version=\"$version\"" "$metainfo"
check "metainfo describes the program in Bulgarian too" grep -q '<p xml:lang="bg">' "$metainfo"
check "icon is 32 x 32 with at most 256 colours" \
  sh -c "identify -format '%w %h %k' '$icon' | awk '{ exit !(\$1 == 32 && \$2 == 32 && \$3 <= 256) }'"
theme_icons=()  # under the prefix
for size in 16 24 32 48 64 128 256; do
  theme_icons+=("share/icons/hicolor/${size}x$size/apps/$app_id.png")
  check "icon theme has the icon at $size x $size" \
    sh -c "identify -format '%w %h' '$prefix/${theme_icons[-1]}' | grep -qx '$size $size'"
done
# Scaled smoothly, the drawing's few colours gain the shades of their edges.
check "the 256 px icon is scaled smoothly (more than 16 colours)" \
  sh -c "identify -format '%k' '$icons/256x256/apps/$app_id.png' | awk '{ exit !(\$1 > 16) }'"
# What a menu and a software centre do with the entry and the metainfo.
# The icon is looked up as the icon theme lookup does: the entry's Icon= name
# in each folder that hicolor's index lists, under the installed data folder.
hicolor_index=/usr/share/icons/hicolor/index.theme
check "hicolor's index is installed" test -f "$hicolor_index"
theme_folders=$(sed -n '/^\[Icon Theme\]/,/^\[/s/^\(Scaled\)\?Directories=//p' "$hicolor_index" | tr ',' '\n')
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
theme_name() { [[ -n $1 && $1 != */* && ! $1 =~ \.(png|svg|xpm)$ ]]; }
check "the desktop entry's Icon= is a theme name, with no path or extension ($icon_name)" theme_name "$icon_name"
found_icons=()
for folder in $theme_folders; do
  for extension in png svg xpm; do
    [ ! -f "$icons/$folder/$icon_name.$extension" ] || found_icons+=("$folder/$icon_name.$extension")
  done
done
echo "the entry's icon in the theme: ${found_icons[*]:-none}"
check "the desktop entry's Icon= is found in the installed hicolor theme" test "${#found_icons[@]}" -gt 0
# An icon in a folder the theme does not list is never found.
stray=$(cd "$icons" && find . -type f -printf '%h\n' | sed 's|^\./||' | sort -u | grep -vxFf <(printf '%s\n' "$theme_folders") | paste -sd ' ')
check "every icon installed in hicolor lies in a folder the theme lists (${stray:-all do})" test -z "$stray"
terminal=$(sed -n 's/^Terminal=//p' "$desktop")
check "the desktop entry opens no terminal beside the window (Terminal=${terminal:-unset})" test "${terminal:-false}" = false
launchables=$(python3 -c '
import sys, xml.etree.ElementTree as tree
for item in tree.parse(sys.argv[1]).getroot().iter("launchable"):
    if item.get("type") == "desktop-id": print((item.text or "").strip())' "$metainfo")
check "the metainfo names a desktop entry to launch" test -n "$launchables"
for launchable in $launchables; do
  check "the metainfo's launchable $launchable is an installed desktop entry" \
    test -f "$prefix/share/applications/$launchable"
done
check "metainfo gives the licence GPL-3.0-or-later" \
  grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo"
copyright=$prefix/share/doc/$program/copyright
check "copyright file in Debian's format, GPL-3.0 or later" \
  sh -c "head -n 1 '$copyright' | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' &&
    grep -q '^License: GPL-3.0+\$' '$copyright'"
check "LICENSE is the GPL version 3, word for word" cmp "$(dirname "$0")/../../LICENSE" /usr/share/common-licenses/GPL-3

# Launchers link a running window to its entry by the window's class. The
# virtual X server takes a free display number itself. Both get a minute:
# on a machine whose every core is busy the window took longer than 30 s.
class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
server=$!
for _ in $(seq 600); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || echo "the X server gave no display number within 60 s" >"$work/class"
[ ! -s "$work/display" ] || DISPLAY=:$(cat "$work/display") QT_QPA_PLATFORM=xcb sh -c '
  "$1" 2>"$2" & program=$!
  end=$(($(date +%s) + 60)) window=""
  while [ "$(date +%s)" -lt "$end" ]; do
    window=$(xdotool search --pid "$program" 2>/dev/null | tail -n 1)
    [ -n "$window" ] && xprop -id "$window" WM_CLASS | grep -q "\"" && break
    kill -0 "$program" 2>/dev/null || { echo "the program ended before its window had a class"; break; }
    sleep 0.2
  done
  [ -n "$window" ] && xprop -id "$window" WM_CLASS || echo "no window of the program within 60 s"
  kill "$program"' sh "$prefix/bin/$program" "$work/program.log" >"$work/class" 2>&1
cat "$work/program.log" >>"$work/class"
kill "$server"
wait "$server"
server=""
check "the window's class is the desktop entry's StartupWMClass ($class)" \
  sh -c "grep -q '^WM_CLASS(STRING) = \"[^\"]*\", \"$class\"\$' '$work/class' || { cat '$work/class'; exit 1; }"

# The resource script compiles with the MinGW resource compiler and reads back
# with the version and the icon. The host preprocessor stands in for the MinGW
# compiler's, with the MinGW headers.
rc=$build/window/$program.rc
windres=(x86_64-w64-mingw32-windres --preprocessor=cpp --preprocessor-arg=-nostdinc --preprocessor-arg=-DRC_INVOKED
  --preprocessor-arg=-D_WIN32 --preprocessor-arg=-D_WIN64 -I/usr/share/mingw-w64/include -I"$build/window")
check "resource script compiles with windres" "${windres[@]}" "$rc" -O coff -o "$work/resources.o"
x86_64-w64-mingw32-windres -i "$work/resources.o" -O rc >"$work/resources.rc" 2>&1
check "resources carry FileVersion $version" grep -q "VALUE \"FileVersion\", \"$version\"" "$work/resources.rc"
check "resources carry ProductVersion $version" grep -q "VALUE \"ProductVersion\", \"$version\"" "$work/resources.rc"
# The numeric records that Windows compares versions by: each part of the
# version as a number, four in all (1.00 is 1, 0, 0, 0).
IFS=. read -ra parts <<<"$version"
numbers=""
for i in 0 1 2 3; do numbers+="${numbers:+, }$((10#${parts[i]:-0}))"; done
for record in FILEVERSION PRODUCTVERSION; do
  check "resources carry $record $numbers" grep -qx " $record $numbers" "$work/resources.rc"
done
check "resources carry the icon" grep -q 'RT_GROUP_ICON' "$work/resources.rc"

check "cpack builds a Debian package" cpack --config "$build/CPackConfig.cmake" -B "$work/package"
deb=$(find "$work/package" -maxdepth 1 -name '*.deb' 2>/dev/null | head -n 1)
check "package version is $version" sh -c "[ \"\$(dpkg-deb -f '$deb' Version)\" = '$version' ]"
dpkg-deb -c "$deb" >"$work/contents" 2>&1
for path in "usr/bin/$program" "usr/share/applications/$app_id.desktop" "usr/share/metainfo/$app_id.metainfo.xml" \
  "usr/share/doc/$program/copyright" "usr/share/doc/$program/changelog.gz" "usr/share/man/man1/$program.1.gz" \
  "usr/share/man/bg/man1/$program.1.gz" "${theme_icons[@]/#/usr/}"; do
  check "package holds /$path" grep -q "\./$path\$" "$work/contents"
done
depends=$(dpkg-deb -f "$deb" Depends 2>/dev/null)
echo "package depends: $depends"
for dependency in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6 libxcb1 qt6-qpa-plugins fonts-liberation; do
  check "package depends on $dependency" grep -q "$dependency" <<<"$depends"
done

check "package recommends qt6-wayland" sh -c "dpkg-deb -f '$deb' Recommends | grep -q qt6-wayland"

# Debian's own checks of a package: any error or warning fails (lintian's
# notes, "I:", do not).
lintian --fail-on error,warning "$deb" >"$work/lintian" 2>&1
lintian_status=$?
cat "$work/lintian"
check "lintian finds no error or warning in the package" \
  sh -c "[ $lintian_status -eq 0 ] && ! grep -q '^[EW]: ' '$work/lintian'"
dpkg-deb -x "$deb" "$work/unpacked"
zcat "$work/unpacked/usr/share/doc/$program/changelog.gz" >"$work/changelog" 2>&1
check "the changelog's newest entry is version $version" \
  sh -c "[ \"\$(dpkg-parsechangelog -l '$work/changelog' -S Version)\" = '$version' ]"
# The manual pages, read as man shows them: what the program is, that it
# needs a display, and status 1 without one; the Bulgarian page says the same.
for page in "man1/$program.1.gz:display:No graphical display" "bg/man1/$program.1.gz:дисплей:Няма достъпен графичен дисплей"; do
  IFS=: read -r file word missing <<<"$page"
  LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$work/unpacked/usr/share/man/$file" 2>"$work/man.err" | col -bx | tr -s ' ' >"$work/man.txt"
  check "manual page $file renders without a complaint" sh -c "[ ! -s '$work/man.err' ] || { cat '$work/man.err'; exit 1; }"
  check "manual page $file says the program needs a $word and exits 1 without one" \
    sh -c "grep -q '$word' '$work/man.txt' && grep -q '^ 1 $missing' '$work/man.txt'"
done
# Both pages say the count is a whole number, as the window takes it.
for page in "man1/$program.1.gz:a whole number" "bg/man1/$program.1.gz:цяло число"; do
  IFS=: read -r file words <<<"$page"
  MANWIDTH=80 man -l "$work/unpacked/usr/share/man/$file" 2>/dev/null | col -bx | tr -s ' \n' ' ' >"$work/man.txt"
  check "manual page $file says the count is $words" grep -q "$words" "$work/man.txt"
done

tally
