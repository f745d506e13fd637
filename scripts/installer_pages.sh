#!/usr/bin/env bash
# Screenshots of every page of the Windows installer and its uninstaller
# under Wine, at a given DPI and in a given language, to check by eye that
# no text is cut at an edge: the licence, the folder, the finish page, the
# uninstaller's confirmation and its end. Each run uses a Wine installation
# of its own (made in OUTPUT_DIR), with the screen's DPI set in the registry
# where Windows keeps it (LogPixels).
# Usage: scripts/installer_pages.sh INSTALLER.exe OUTPUT_DIR DPI [LOCALE]
#   LOCALE  the language Wine gives the installer, e.g. bg_BG.UTF-8
#           (default) or en_US.UTF-8
# Run it where the windows preset's tests run (on a machine with an older Qt,
# inside scripts/in_debian.sh trixie). The PNGs are OUTPUT_DIR/NN-page.png.
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: installer_pages.sh INSTALLER.exe OUTPUT_DIR DPI [LOCALE]" >&2; exit 2; }
installer=$(realpath "$1") out=$2 dpi=$3 locale=${4:-bg_BG.UTF-8}
project=$(dirname "$(dirname "$(realpath "$0")")")
mkdir -p "$out"
out=$(realpath "$out")
wine_sh=$project/tests/windows/wine.sh
export WINEPREFIX=$out/wineprefix
# Wine takes the Windows language from the locale's name.
export LC_ALL=$locale LANG=$locale

if [ -z "${OWN_DISPLAY_INSIDE:-}" ]; then
  "$wine_sh" "$WINEPREFIX" wineboot --init >/dev/null 2>&1
  for key in 'HKCU\Control Panel\Desktop' 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'; do
    "$wine_sh" "$WINEPREFIX" reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
  done
  wineserver --wait
fi
# shellcheck source=/dev/null
source "$project/tests/windows/own_display.sh"
export LC_ALL=$locale LANG=$locale

openbox &
manager=$!
trap 'wineserver --kill 2>/dev/null; kill "$manager" 2>/dev/null' EXIT
page=0
shot() {  # name
  local window
  sleep 1.5
  window=$(xdotool getactivewindow)
  page=$((page + 1))
  import -window "$window" -frame "$(printf '%s/%02d-%s.png' "$out" "$page" "$1")"
  echo "$(printf '%02d' "$page")-$1: $(xdotool getwindowname "$window")"
}

"$wine_sh" "$WINEPREFIX" "$installer" &
run=$!
timeout 30 sh -c "until xdotool search --onlyvisible --name '.' >/dev/null 2>&1; do sleep 0.5; done"
shot licence
xdotool key Return
shot folder
xdotool key Return
# The files are copied, then the finish page comes by itself.
sleep 5
shot finish
# Unticks the checkbox (it has the focus), then closes.
xdotool key space Return
wait "$run" || true
wineserver --wait

folder=$(find "$WINEPREFIX/drive_c/users" -maxdepth 6 -type d -path '*/AppData/Local/Programs/Josephus' | head -n 1)
"$wine_sh" "$WINEPREFIX" "$folder/Uninstall.exe" &
timeout 30 sh -c "until xdotool search --onlyvisible --name '.' >/dev/null 2>&1; do sleep 0.5; done"
shot uninstall-confirm
xdotool key Return
sleep 4
shot uninstall-done
xdotool key Return
wineserver --wait
