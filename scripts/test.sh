#!/usr/bin/env bash
# Sets up, builds and runs the tests twice: a normal build and one under
# AddressSanitizer and UndefinedBehaviorSanitizer; between them it builds the
# libraries with clang.
set -euo pipefail
cd "$(dirname "$0")/.."
# The display tests run under a virtual X server with fixed fonts; the test
# that compiles exported LaTeX needs pdflatex.
bash scripts/setup.sh xvfb xauth x11-utils fonts-dejavu-core texlive-latex-base clang
jobs=$(nproc)
run() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 600
}
# Line tables only (-g1): stack traces keep file and line, and the two build
# folders take far less disk. The sanitizer build stays unoptimised: the deep
# term tests check the stack limits with the sanitizers' unoptimised frames.
run build -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
# The libraries also build with clang, free of warnings (no tests: two checks of
# the nesting of one-field forms hold under g++ only, see docs/DESIGN.md).
CXX=clang++ cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-Werror -DPELMORA_BENCH=OFF >/dev/null
cmake --build build-clang -j "$jobs" --target pelmora_libraries
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run build-san -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g1" -DPELMORA_SANITIZE=ON -DPELMORA_BENCH=OFF
