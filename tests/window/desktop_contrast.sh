#!/usr/bin/env bash
# Runs COMMAND on a desktop set up as a user would ask for high contrast or
# not, on the display in $DISPLAY:
#   desktop_contrast.sh xsettings THEME -- COMMAND...   the desktop's theme
#       handed out over XSETTINGS, as GNOME's settings daemon does (it turns
#       GNOME's high-contrast setting into the HighContrast theme)
#   desktop_contrast.sh gsettings true|false -- COMMAND...   GNOME's own
#       high-contrast setting, in a settings file of the run's own
set -euo pipefail
how=$1 value=$2
shift 2
[ "$1" = -- ] && shift
work=$(mktemp -d)
daemon=
finish() {
  [ -z "$daemon" ] || { kill "$daemon" 2>/dev/null; wait "$daemon" 2>/dev/null || true; }
  rm -rf "$work"
}
trap finish EXIT
case "$how" in
  xsettings)
    printf 'Net/ThemeName "%s"\n' "$value" >"$work/xsettingsd.conf"
    xsettingsd -c "$work/xsettingsd.conf" >"$work/xsettingsd.log" 2>&1 &
    daemon=$!
    # It owns the display's settings selection once it has read its file.
    for _ in $(seq 100); do
      grep -q "Created window" "$work/xsettingsd.log" 2>/dev/null && break
      kill -0 "$daemon" 2>/dev/null || { cat "$work/xsettingsd.log" >&2; exit 1; }
      sleep 0.05
    done
    ;;
  gsettings)
    mkdir -p "$work/config/glib-2.0/settings"
    printf '[org/gnome/desktop/a11y/interface]\nhigh-contrast=%s\n' "$value" \
      >"$work/config/glib-2.0/settings/keyfile"
    export GSETTINGS_BACKEND=keyfile XDG_CONFIG_HOME="$work/config"
    ;;
  *)
    echo "usage: $0 xsettings THEME | gsettings true|false -- COMMAND..." >&2
    exit 2
    ;;
esac
"$@"
