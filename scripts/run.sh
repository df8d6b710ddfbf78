#!/usr/bin/env bash
# Sets up, builds and starts the program. Only the program and the libraries
# it links are built (no tests, no benchmarks: scripts/test.sh builds those).
set -euo pipefail
cd "$(dirname "$0")/.."
# The program opens windows: without a display there is nothing to build for.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "no display: set DISPLAY or run under xvfb-run" >&2
  exit 1
fi
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target pelmora -j "$(nproc)"
# The key-help file of the proof window and the style file of exported LaTeX
# live in the per-user data folder; a copy the user has edited is kept.
data="${HOME}/.Pelmora"
mkdir -p "$data"
[ -e "$data/eochairAicearra.cabhrach" ] || cp gui/data/eochairAicearra.cabhrach "$data/"
[ -e "$data/pelmora-export.sty" ] || cp gui/data/pelmora-export.sty "$data/"
exec build/gui/pelmora
