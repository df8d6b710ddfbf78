#!/usr/bin/env bash
# Fails when two bullets or paragraphs of the given Markdown files open with
# the same words (the first 70 characters, white space folded), so that a
# merge that keeps both parents' copies of a bullet cannot pass unseen.
# Headings, table rows and code blocks are not read.
set -euo pipefail
awk '
function flush() {
  if (text != "") {
    key = substr(text, 1, 70)
    if (key in seen) { printf "%s and %s open alike: %s\n", seen[key], where, key; bad = 1 }
    else seen[key] = where
  }
  text = ""
}
FNR == 1 { flush(); fence = 0 }
/^[ \t]*```/ { flush(); fence = !fence; next }
fence { next }
/^[ \t]*$/ || /^#/ || /^[ \t]*\|/ { flush(); next }
{
  line = $0
  if (line ~ /^[ \t]*([-*+]|[0-9]+\.)[ \t]/) {
    flush(); where = FILENAME ":" FNR
    sub(/^[ \t]*([-*+]|[0-9]+\.)[ \t]+/, "", line)
  } else if (text == "") {
    where = FILENAME ":" FNR
  }
  gsub(/[ \t]+/, " ", line); sub(/^ /, "", line)
  text = (text == "" ? line : text " " line)
}
END { flush(); exit bad }
' "$@"
