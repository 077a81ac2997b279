#!/usr/bin/env bash
# Builds the game optimised and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DDOZ_TESTS=OFF
cmake --build build/release -j "$(nproc)"
exec build/release/src/brisora "$@"
