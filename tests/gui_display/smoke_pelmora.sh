#!/usr/bin/env bash
# Starts the real program under the X server of the caller (xvfb-run) with a
# fresh home folder and a seeded file-space list, checks its start-up lines
# and its main window's title, reports the time from launch to the window,
# and ends it by its process id.
set -u
exe=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp/smokeuser"
mkdir -p "$HOME/.Pelmora" "$tmp/fs"
printf 'Smoke;%s\n' "$tmp/fs" > "$HOME/.Pelmora/_ACALAI.cumraiocht"
title="Lumvale v0.86a10(2010-08-23) - smokeuser"
start=$(date +%s%N)
"$exe" > "$tmp/out" 2> "$tmp/err" &
pid=$!
found=0
for _ in $(seq 1 300); do
  if xwininfo -root -tree 2>/dev/null | grep -qF "\"$title\""; then found=1; break; fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
status=0
if [ "$found" -ne 1 ]; then echo "FAIL: no window titled '$title'"; status=1; fi
for line in "smokeuser" "AppUserData  =  $HOME/.Pelmora" "Current FileSpace =  Smoke -- $tmp/fs" "Previous FileSpaces:"; do
  grep -qxF "$line" "$tmp/out" || { echo "FAIL: missing start-up line '$line'"; status=1; }
done
echo "launch to main window: ${elapsed} ms"
if [ "$status" -ne 0 ]; then echo "--- stdout"; cat "$tmp/out"; echo "--- stderr"; cat "$tmp/err"; fi
exit "$status"
