#!/usr/bin/env bash
# Builds the game optimised and runs it. This build uses g++ (the tests build with clang), so it
# also shows that the tree compiles without warnings with g++.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ -DDOZ_TESTS=OFF
cmake --build build/release -j "$(nproc)"
if [ -z "${DISPLAY:-}" ]; then
  echo "No X display (DISPLAY is not set): the game opens a window. Run it on a desktop, or under" >&2
  echo "a virtual one: xvfb-run -s '-screen 0 1280x1024x24' bash scripts/run.sh" >&2
  exit 1
fi
exec build/release/src/brisora "$@"
