# shellcheck shell=bash
# Sourced by the scripts that build Qt from Debian's own source package
# (windows_qt.sh, web_qt.sh): the cache, its lock and the source they share.

# Adds a source entry beside every binary one (same addresses, suites,
# components and keyring) when apt knows no source for qt6-base yet.
ensure_source_entries() {
  [ -n "$(apt-cache showsrc qt6-base 2>/dev/null)" ] && return 0
  local list=/etc/apt/sources.list.d/josephus-deb-src.sources file sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Adding source entries to $list" >&2
  {
    # deb822 files: each stanza whose types hold "deb" and not "deb-src".
    for file in /etc/apt/sources.list.d/*.sources; do
      if [ ! -f "$file" ] || [ "$file" = "$list" ]; then continue; fi
      awk 'BEGIN { RS = ""; ORS = "\n\n" }
           /(^|\n)Types:[^\n]*(^|[ \t])deb([ \t]|\n|$)/ && !/(^|\n)Types:[^\n]*deb-src/ {
             sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$file"
    done
    # One-line lists: "deb ..." becomes the same entry in deb822 form.
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -f "$file" ] || continue
      awk '$1 == "deb" {
             options = ""; i = 2
             if ($2 ~ /^\[/) { while ($i !~ /\]$/) { options = options " " $i; i++ }
                               options = options " " $i; i++ }
             uri = $i; suite = $(i + 1); components = ""
             for (j = i + 2; j <= NF; j++) components = components " " $j
             print "Types: deb-src"; print "URIs: " uri; print "Suites: " suite
             print "Components:" components
             if (match(options, /signed-by=[^] ]+/))
               print "Signed-By: " substr(options, RSTART + 10, RLENGTH - 10)
             print "" }' "$file"
    done
  } | "${sudo[@]}" tee "$list" >/dev/null
  "${sudo[@]}" apt-get update -qq
}

# The start of a cached Qt build of this kind and key: prints the prefix and
# ends the script when --print-prefix is asked or the build is already there;
# otherwise takes the key's lock, fetches Debian's qt6-base source of that
# version into a new work folder (removed on exit) and sets prefix, work and
# source_dir for the script that sourced this.
start_cached_qt_build() {  # kind key debian-version [--print-prefix]
  local cache=${XDG_CACHE_HOME:-$HOME/.cache}/josephus
  prefix=$cache/qt-$1-$2
  if [ "${4:-}" = --print-prefix ]; then
    echo "$prefix"
    exit 0
  fi
  mkdir -p "$cache"
  # One build per key at a time; a second run waits and then finds it done.
  exec 9>"$prefix.lock"
  flock 9
  if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
  fi
  ensure_source_entries
  work=$(mktemp -d "$cache/qt-$1-build-$2.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  (cd "$work" && apt-get source -qq --only-source "qt6-base=$3" >&2)
  # shellcheck disable=SC2034 # for the script that sourced this
  source_dir=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')
  rm -rf "$prefix"
}
