#!/usr/bin/env bash
# Fails when two bullets or paragraphs of the given Markdown files open with
# the same words (the first 70 characters, white space folded), or have the
# same subject however they are worded, so that a merge that keeps both
# parents' copies of a bullet cannot pass unseen. A subject is a name in
# backquotes that opens the text ("`Theory` is ...") or a function named in
# call form near its start (within 60 characters: "Every match passes
# `check(m)` ..."); the steps of a numbered walk-through name the functions
# they pass through and have no subject. Headings, table rows and code
# blocks are not read.
set -euo pipefail
awk '
function subject(name) {
  if (name in named && named[name] != where) {
    printf "%s and %s have the same subject: %s\n", named[name], where, name; bad = 1
  } else named[name] = where
}
function flush(   key, head, rest, at) {
  if (text != "") {
    key = substr(text, 1, 70)
    if (key in seen) { printf "%s and %s open alike: %s\n", seen[key], where, key; bad = 1 }
    else seen[key] = where
    if (numbered) { text = ""; return }
    if (match(text, /^`[A-Za-z_][A-Za-z0-9_:]*[`(]/)) subject(substr(text, 2, RLENGTH - 2))
    head = substr(text, 1, 60); at = 0
    while (match(substr(head, at + 1), /`[A-Za-z_][A-Za-z0-9_]*\(/)) {
      rest = substr(head, at + RSTART + 1, RLENGTH - 2)
      if (at + RSTART > 1) subject(rest)
      at += RSTART + RLENGTH - 1
    }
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
    flush(); where = FILENAME ":" FNR; numbered = (line ~ /^[ \t]*[0-9]+\./)
    sub(/^[ \t]*([-*+]|[0-9]+\.)[ \t]+/, "", line)
  } else if (text == "") {
    where = FILENAME ":" FNR; numbered = 0
  }
  gsub(/[ \t]+/, " ", line); sub(/^ /, "", line)
  text = (text == "" ? line : text " " line)
}
END { flush(); exit bad }
' "$@"
