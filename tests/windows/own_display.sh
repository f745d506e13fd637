# Sourced first by the Windows tests that open windows: the test runs again
# inside xvfb-run on a virtual X display of its own, in a UTF-8 locale (the
# window's Cyrillic caption), after any Wine session of its Wine installation
# has ended, since one still running from before (a build step with no
# display) would keep this one's windows off the new display.
# The caller sets WINEPREFIX.
if [ -z "${OWN_DISPLAY_INSIDE:-}" ]; then
  export OWN_DISPLAY_INSIDE=1
  exec xvfb-run -a -s "-screen 0 800x600x24 -nolisten tcp" "$0" "$@"
fi
[ "$(locale charmap 2>/dev/null)" = UTF-8 ] || export LC_ALL=C.UTF-8
# Waits until the Wine session has ended. Wine 8's device services now and
# then outlive every program; after a minute the session is ended for them.
wine_settle() { timeout 60 wineserver --wait 2>/dev/null || wineserver --kill 2>/dev/null || true; }
wine_settle
