#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them (by hand; CI does not run them).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh rapidjson-dev nlohmann-json3-dev

cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DDOZ_TESTS=OFF -DDOZ_BENCHMARKS=ON
cmake --build build/bench -j "$(nproc)"
exec build/bench/bench/doz_bench "$@"
