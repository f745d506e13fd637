# shellcheck shell=bash
# Sourced by the scripts that build Qt from Debian's own source package.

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
