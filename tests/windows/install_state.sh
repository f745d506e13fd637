# shellcheck shell=bash
# shellcheck disable=SC2154 # $wine_sh, $wineprefix and $work are the sourcing test's
# Sourced by the tests that install the program under Wine (installer,
# reinstall, MSI), after tally.sh, with $wine_sh, $wineprefix and $work set:
# Wine in the test's installation, the Windows disk and registry as they
# stood before, and whether an install left anything of them changed.

wine() { "$wine_sh" "$wineprefix" "$@"; }
# Everything on the Windows disk except what Windows itself rewrites.
disk() {
  find "$wineprefix/drive_c" -path '*/Temp' -prune -o -path '*/windows' -prune -o -print | sort
}
registry_mentions() { cat "$wineprefix"/*.reg | iconv -f UTF-8 -t UTF-8 -c | grep -ci josephus; }
# The disk and registry before anything is installed.
remember_state() {
  disk >"$work/disk.before"
  registry_before=$(registry_mentions)
}
# Checks that the disk and registry are back as remember_state found them;
# $1, when given, says after what.
nothing_left() {  # [after what]
  local what=${1:+$1: }
  disk >"$work/disk.after"
  check "${what}nothing of the program is left on the disk" diff "$work/disk.before" "$work/disk.after"
  check "${what}nothing of the program is left in the registry" test "$(registry_mentions)" -le "$registry_before"
}
# Waits up to two minutes for the background installer or uninstaller $1
# (ended then), and returns its status. Not in $(...): only this shell can
# wait for its children.
finished() {  # pid
  for _ in $(seq 240); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.5
  done
  kill "$1" 2>/dev/null
  wait "$1"
}
