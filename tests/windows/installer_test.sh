#!/usr/bin/env bash
# Makes the Windows installer with CPack and takes it through what a user
# does under Wine: a silent install, the program started from its Start-menu
# entry, a silent uninstall, and then nothing of it left on the disk or in
# the registry.
# Usage: installer_test.sh WINE_SH WINEPREFIX BUILD_DIR PROGRAM VERSION LICENSE
set -uo pipefail
wine_sh=$1 wineprefix=$2 build=$3 program=$4 version=$5 licence=$6

export WINEPREFIX=$wineprefix
source "$(dirname "$0")/own_display.sh"
work=$(mktemp -d)
trap 'wineserver --kill 2>/dev/null; rm -rf "$work"' EXIT

. "$(dirname "$0")/../tally.sh"
wine() { "$wine_sh" "$wineprefix" "$@"; }
# Everything on the Windows disk except what Windows itself rewrites.
disk() {
  find "$wineprefix/drive_c" -path '*/Temp' -prune -o -path '*/windows' -prune -o -print | sort
}
registry_mentions() { cat "$wineprefix"/*.reg | iconv -f UTF-8 -t UTF-8 -c | grep -ci josephus; }

installer=$work/$program-$version-win64.exe
check "cpack makes $program-$version-win64.exe" \
  sh -c "cd '$work' && cpack -G NSIS --config '$build/CPackConfig.cmake' -B '$work' && test -f '$installer'"
check "the installer is a 64-bit Windows program" sh -c "file -b '$installer' | grep -q 'PE32+ executable (GUI) x86-64'"

wine wineboot --init >/dev/null 2>&1
wine_settle
disk >"$work/disk.before"
registry_before=$(registry_mentions)

check "silent install exits 0" wine "$installer" /S
wine_settle
folder=$(find "$wineprefix/drive_c/users" -maxdepth 6 -type d -path '*/AppData/Local/Programs/Josephus' | head -n 1)
check "installed in the user's programs folder" test -n "$folder"
check "the program is installed" test -f "$folder/$program.exe"
check "the uninstaller is installed" test -f "$folder/Uninstall.exe"
check "the licence is installed as it stands in the source" cmp "$licence" "$folder/LICENSE.txt"
# The user's own Start menu, not the one of all users.
menu=$(find "$wineprefix/drive_c/users" -maxdepth 8 -type d -path '*/Start Menu/Programs' | head -n 1)
shortcut="$menu/Броене в кръг/Броене в кръг.lnk"
check "the user's Start menu has an entry named in Bulgarian" test -f "$shortcut"
check "the user's Start menu has the uninstaller" test -f "$menu/Броене в кръг/Uninstall.lnk"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Josephus'
check "the user's list of installed programs has version $version" \
  sh -c "'$wine_sh' '$wineprefix' reg query '$uninstall_key' /v DisplayVersion | grep -q 'REG_SZ *$version'"

# The program started from its Start-menu entry opens its window.
wine start /unix "$shortcut" >/dev/null 2>&1 &
window=$(timeout 60 xdotool search --sync --onlyvisible --name 'Йосиф Флавий' | head -n 1)
check "the installed program opens its window" test -n "$window"
# With no window manager the keys go to the window under the pointer.
sleep 1
xdotool mousemove --window "$window" 100 100 key alt+F4
check "the installed program's window closes on Alt+F4" \
  timeout 30 sh -c "while xdotool search --onlyvisible --name 'Йосиф Флавий' >/dev/null; do sleep 0.5; done"
wine_settle

check "silent uninstall exits 0" wine "$folder/Uninstall.exe" /S
# The uninstaller carries on from a copy of itself; wait for it.
wine_settle
disk >"$work/disk.after"
check "nothing of the program is left on the disk" diff "$work/disk.before" "$work/disk.after"
check "nothing of the program is left in the registry" test "$(registry_mentions)" -le "$registry_before"
check "the list of installed programs no longer names it" sh -c "! '$wine_sh' '$wineprefix' reg query '$uninstall_key'"

tally
