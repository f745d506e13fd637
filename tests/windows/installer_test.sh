#!/usr/bin/env bash
# Makes the Windows installer with CPack and takes it through what a user
# does under Wine: a silent install, the program started from its Start-menu
# entry, an install and an uninstall while it runs (both wait until it is
# closed), and then nothing of it left on the disk or in the registry.
# Usage: installer_test.sh WINE_SH WINEPREFIX BUILD_DIR PROGRAM VERSION LICENSE
set -uo pipefail
wine_sh=$1 wineprefix=$2 build=$3 program=$4 version=$5 licence=$6

export WINEPREFIX=$wineprefix
source "$(dirname "$0")/own_display.sh"
work=$(mktemp -d)

. "$(dirname "$0")/../tally.sh"
# shellcheck source=tests/windows/install_state.sh
. "$(dirname "$0")/install_state.sh"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Josephus'
# What an install adds, removed before the test and again after it: a run
# stopped halfway (or one with a planted fault) leaves the next one the
# installation as it found it.
remove_installed() {
  find "$wineprefix/drive_c/users" -maxdepth 9 -type d \( -path '*/AppData/Local/Programs/Josephus' -o \
    -path '*/Start Menu/Programs/Броене в кръг' \) -prune -exec rm -rf {} +
  wine reg delete "$uninstall_key" /f >/dev/null 2>&1 || true
}
trap 'remove_installed; wineserver --kill 2>/dev/null; rm -rf "$work"' EXIT
remove_installed

installer=$work/$program-$version-win64.exe
check "cpack makes $program-$version-win64.exe" \
  sh -c "cd '$work' && cpack -G NSIS --config '$build/CPackConfig.cmake' -B '$work' && test -f '$installer'"
# Read from its headers (file(1)'s wording differs between its versions), in
# English: objdump speaks the caller's language where it has a translation.
check "the installer is a 64-bit Windows program" \
  sh -c "LC_ALL=C.UTF-8 x86_64-w64-mingw32-objdump -p '$installer' | grep -q 'file format pei-x86-64' &&
    LC_ALL=C.UTF-8 x86_64-w64-mingw32-objdump -p '$installer' | grep -Eq '^Subsystem[[:space:]]+0*2[[:space:]]'"

wine wineboot --init >/dev/null 2>&1
wine_settle
remember_state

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
check "the user's Start menu has the uninstaller under a Bulgarian name" \
  test -f "$menu/Броене в кръг/Деинсталиране на Броене в кръг.lnk"
find "$menu/Броене в кръг" -name '*.lnk' -printf '%f\n' >"$work/shortcuts"
check "every Start-menu entry is named in Bulgarian" \
  sh -c "[ \$(wc -l <'$work/shortcuts') -eq 2 ] && ! grep -v '[А-Яа-я]' '$work/shortcuts'"
check "the user's list of installed programs has version $version" \
  sh -c "'$wine_sh' '$wineprefix' reg query '$uninstall_key' /v DisplayVersion | grep -q 'REG_SZ *$version'"
# The size that list shows, in KiB: the installed files' sizes summed.
estimated=$(wine reg query "$uninstall_key" /v EstimatedSize 2>/dev/null | sed -n 's/.*REG_DWORD *0x\([0-9a-fA-F]*\).*/\1/p')
files_kib=$(find "$folder" -type f -printf '%s\n' | awk '{ total += $1 } END { print int(total / 1024) }')
echo "EstimatedSize: 0x${estimated:-none}; the installed files: $files_kib KiB"
check "the list of installed programs gives the installed size" \
  sh -c "[ -n '$estimated' ] && [ $files_kib -gt 1000 ] && d=\$(( 0x${estimated:-0} - $files_kib )) && [ \${d#-} -le 4 ]"

# The program started from its Start-menu entry opens its window.
start_program() {
  wine start /unix "$shortcut" >/dev/null 2>&1 &
  window=$(window_named 'Йосиф Флавий' 60)
  # A moment for the program to take its window's messages.
  [ -z "$window" ] || sleep 1
}
close_program() {
  python3 "$(dirname "$0")/../close_window.py" "$window"
  timeout 30 sh -c "while xdotool search --onlyvisible --name 'Йосиф Флавий' >/dev/null; do sleep 0.5; done"
}
start_program
check "the installed program opens its window" test -n "$window"

# Installing over the running program waits until it is closed, instead of
# stopping at a file it cannot write.
before=$(stat -c %Y "$folder/$program.exe")
sleep 1
wine "$installer" /S >/dev/null 2>&1 &
installer_run=$!
sleep 8
check "an install while the program runs waits" kill -0 "$installer_run"
check "the program's window stays open meanwhile" xdotool search --onlyvisible --name 'Йосиф Флавий'
check "the installed program's window closes when asked" close_program
finished "$installer_run"
check "the install goes on once the program is closed, and exits 0" test $? -eq 0
check "the program was installed afresh" test "$(stat -c %Y "$folder/$program.exe")" -gt "$before"
wine_settle

# Uninstalling likewise waits, and removes nothing while the program runs;
# it returns only once it is done, with its status.
start_program
check "the program opens again from its Start-menu entry" test -n "$window"
wine "$folder/Uninstall.exe" /S >/dev/null 2>&1 &
uninstaller_run=$!
sleep 8
check "a silent uninstall while the program runs waits" kill -0 "$uninstaller_run"
check "an uninstall while the program runs leaves its files alone" \
  sh -c "test -f '$folder/$program.exe' && test -f '$folder/LICENSE.txt'"
check "the program's window closes again" close_program
finished "$uninstaller_run"
check "the uninstall goes on once the program is closed, and exits 0" test $? -eq 0
# Read at once: when the uninstaller has returned, the program, its licence
# and its Start-menu entries are gone; Uninstall.exe itself and its folder go
# as soon as it has ended (Wine does not let it move itself away).
check "the uninstaller has removed the program when it returns" \
  sh -c "! test -e '$folder/$program.exe' && ! test -e '$folder/LICENSE.txt' && ! test -e '$shortcut'"
check "the list of installed programs no longer names it when it returns" \
  sh -c "! '$wine_sh' '$wineprefix' reg query '$uninstall_key'"
wine_settle
nothing_left "after the uninstall"
check "the list of installed programs no longer names it" sh -c "! '$wine_sh' '$wineprefix' reg query '$uninstall_key'"

tally
