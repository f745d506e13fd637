#!/usr/bin/env bash
# Makes the MSI with CPack, and a later one numbered higher, and takes them
# through what a school's administrator does under Wine: msiexec /i and /x
# silently, the program started from its Start-menu entry, and the later
# version installed over this one (a major upgrade); each uninstall leaves
# nothing of the program on the disk or in the registry.
# Usage: msi_test.sh WINE_SH WINEPREFIX BUILD_DIR PROGRAM VERSION LICENSE
set -uo pipefail
wine_sh=$1 wineprefix=$2 build=$3 program=$4 version=$5 licence=$6

export WINEPREFIX=$wineprefix
source "$(dirname "$0")/own_display.sh"
work=$(mktemp -d)
trap 'wineserver --kill 2>/dev/null; rm -rf "$work"' EXIT

. "$(dirname "$0")/../tally.sh"
# shellcheck source=tests/windows/install_state.sh
. "$(dirname "$0")/install_state.sh"
# A property of an MSI, read from its tables by msitools (not by Wine).
property() { msiinfo export "$1" Property | tr -d '\r' | awk -F '\t' -v p="$2" '$1 == p { print $2 }'; }
uninstall_key() { echo "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$(property "$1" ProductCode)"; }
msiexec() { wine msiexec "$1" "Z:${2//\//\\}" /qn; }

later_version=$version.1
msi=$work/$program-$version-win64.msi later=$work/later/$program-$version-win64.msi
check "cpack makes $program-$version-win64.msi" \
  sh -c "cd '$work' && cpack -G External --config '$build/CPackConfig.cmake' -B '$work' >cpack.log && test -f '$msi'"
check "cpack makes the same MSI numbered $later_version" \
  sh -c "cd '$work' && cpack -G External --config '$build/CPackConfig.cmake' -B '$work/later' \
    -D CPACK_PACKAGE_VERSION=$later_version >>cpack.log && test -f '$later'"
check "the MSI is version $version, for all users" \
  sh -c "[ '$(property "$msi" ProductVersion)' = '$version' ] && [ '$(property "$msi" ALLUSERS)' = 1 ]"
check "the MSI names the program in Bulgarian" test "$(property "$msi" ProductName)" = "Броене в кръг"
check "the later MSI is another product of the same upgrade code" \
  sh -c "[ '$(property "$later" ProductVersion)' = '$later_version' ] &&
    [ '$(property "$later" UpgradeCode)' = '$(property "$msi" UpgradeCode)' ] &&
    [ '$(property "$later" ProductCode)' != '$(property "$msi" ProductCode)' ]"

wine wineboot --init >/dev/null 2>&1
wine_settle
remember_state
folder="$wineprefix/drive_c/Program Files/Josephus"
# Windows puts an all-users entry into the Start menu of all users; Wine 10
# into the user's own.
entries() { find "$wineprefix/drive_c" -path '*/Start Menu/Programs/Броене в кръг.lnk'; }
installed_version() {
  wine reg query "$(uninstall_key "$1")" /v DisplayVersion 2>/dev/null | tr -d '\r' | awk '$1 == "DisplayVersion" { print $3 }'
}

check "msiexec /i installs it silently" msiexec /i "$msi"
wine_settle
check "the program is installed under Program Files" test -f "$folder/$program.exe"
check "the licence is installed as it stands in the source" cmp "$licence" "$folder/LICENSE.txt"
check "the Start menu has one entry, named in Bulgarian" test "$(entries | wc -l)" -eq 1
check "the list of installed programs has version $version" test "$(installed_version "$msi")" = "$version"

wine start /unix "$(entries | head -n 1)" >/dev/null 2>&1 &
window=$(window_named 'Йосиф Флавий' 60)
check "the program opens its window from the Start-menu entry" test -n "$window"
if [ -n "$window" ]; then
  sleep 1
  python3 "$(dirname "$0")/../close_window.py" "$window"
  timeout 30 sh -c "while xdotool search --onlyvisible --name 'Йосиф Флавий' >/dev/null; do sleep 0.5; done"
fi
wine_settle

check "msiexec /x uninstalls it silently" msiexec /x "$msi"
wine_settle
check "the list of installed programs no longer names it" sh -c "[ -z \"\$(installed_version '$msi')\" ]"
nothing_left "after msiexec /x"

# The later version replaces this one: one copy, one entry.
check "msiexec /i installs version $version again" msiexec /i "$msi"
wine_settle
check "msiexec /i installs version $later_version over it" msiexec /i "$later"
wine_settle
check "the list of installed programs has $later_version" test "$(installed_version "$later")" = "$later_version"
check "... and no longer $version" sh -c "[ -z \"\$(installed_version '$msi')\" ]"
check "the program is still installed, once" \
  sh -c "test -f '$folder/$program.exe' && [ \$(find '$wineprefix/drive_c' -name '$program.exe' | wc -l) -eq 1 ]"
check "the Start menu still has one entry" test "$(entries | wc -l)" -eq 1
check "msiexec /x uninstalls the later version" msiexec /x "$later"
wine_settle
nothing_left "after the upgrade and msiexec /x"

tally
