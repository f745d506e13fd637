#!/usr/bin/env bash
# A teacher installs the program, then installs it again into another folder
# (/D=) while the first copy is open: the installer waits until it is
# closed, moves the install (the first copy goes with its Start-menu entries
# and its entry in the list of installed programs), and one uninstall then
# leaves nothing behind.
# Usage: reinstall_test.sh WINE_SH WINEPREFIX BUILD_DIR PROGRAM VERSION
set -uo pipefail
wine_sh=$1 wineprefix=$2 build=$3 program=$4 version=$5

export WINEPREFIX=$wineprefix
source "$(dirname "$0")/own_display.sh"
work=$(mktemp -d)
trap 'wineserver --kill 2>/dev/null; rm -rf "$work"' EXIT

. "$(dirname "$0")/../tally.sh"
# shellcheck source=tests/windows/install_state.sh
. "$(dirname "$0")/install_state.sh"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Josephus'
installed_in() {
  wine reg query "$uninstall_key" /v InstallLocation 2>/dev/null | tr -d '\r' |
    sed -n 's/^ *InstallLocation *REG_SZ *//p'
}

installer=$work/$program-$version-win64.exe
check "cpack makes the installer" \
  sh -c "cd '$work' && cpack -G NSIS --config '$build/CPackConfig.cmake' -B '$work' >cpack.log && test -f '$installer'"

wine wineboot --init >/dev/null 2>&1
wine_settle
remember_state

check "the first install exits 0" wine "$installer" /S
wine_settle
first=$(find "$wineprefix/drive_c/users" -maxdepth 6 -type d -path '*/AppData/Local/Programs/Josephus' | head -n 1)
second=$wineprefix/drive_c/Josephus2
check "the first copy is in the user's programs folder" test -f "$first/$program.exe"

# The first copy runs while the second install starts.
wine "$first/$program.exe" >/dev/null 2>&1 &
window=$(window_named 'Йосиф Флавий' 60)
check "the first copy opens its window" test -n "$window"
wine "$installer" /S '/D=C:\Josephus2' >/dev/null 2>&1 &
installer_run=$!
sleep 8
check "an install elsewhere waits while the first copy runs" kill -0 "$installer_run"
check "... and has not touched the first copy" test -f "$first/$program.exe"
if [ -n "$window" ]; then
  sleep 1
  python3 "$(dirname "$0")/../close_window.py" "$window"
fi
finished "$installer_run"
check "the install elsewhere goes on once it is closed, and exits 0" test $? -eq 0
wine_settle

check "the program is in the new folder" test -f "$second/$program.exe"
check "the new folder has the uninstaller" test -f "$second/Uninstall.exe"
check "the first copy's folder is gone" test ! -e "$first"
check "one copy of the program is left" test "$(find "$wineprefix/drive_c" -name "$program.exe" | wc -l)" -eq 1
check "the list of installed programs points at the new folder" test "$(installed_in)" = 'C:\Josephus2'
check "the Start menu has its two entries once" \
  test "$(find "$wineprefix/drive_c/users" -path '*/Start Menu/Programs/*' -name '*.lnk' | grep -c 'Броене в кръг')" -eq 2

check "the uninstall exits 0" wine "$second/Uninstall.exe" /S
wine_settle
nothing_left "after the uninstall"

tally
