# shellcheck shell=bash
# Sourced first by the Windows tests that open windows: the test runs again
# on a virtual X display of its own, in a UTF-8 locale (the
# window's Cyrillic caption), after any Wine session of its Wine installation
# has ended, since one still running from before (a build step with no
# display) would keep this one's windows off the new display. The X server
# picks a free display number itself (xvfb-run -a guesses one by lock files
# and can land on another's server), and ends with the test.
# The caller sets WINEPREFIX.
if [ -z "${OWN_DISPLAY_INSIDE:-}" ]; then
  export OWN_DISPLAY_INSIDE=1
  own_display_session=$(dirname "${BASH_SOURCE[0]}")/../test_session.sh
  own_display_dir=$(mktemp -d)
  trap '"$own_display_session" stop "$own_display_dir"; rm -rf "$own_display_dir"' EXIT
  trap 'exit 1' INT TERM
  "$own_display_session" display "$own_display_dir" >/dev/null || exit 1
  own_display_status=0
  "$own_display_session" run "$own_display_dir" -- "$0" "$@" || own_display_status=$?
  exit "$own_display_status"
fi
[ "$(locale charmap 2>/dev/null)" = UTF-8 ] || export LC_ALL=C.UTF-8
# Waits until the Wine session has ended. Wine 8's device services now and
# then outlive every program; after a minute the session is ended for them.
wine_settle() { timeout 60 wineserver --wait 2>/dev/null || wineserver --kill 2>/dev/null || true; }
wine_settle
