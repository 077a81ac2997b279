#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them (by hand; CI does not run them). The graphics
# benchmark draws on the tests' headless GL context, so the test support is configured too, but
# only the benchmark programs are built.
#   scripts/bench.sh [--benchmark_filter=...]    the engine benchmarks (collections, JSON)
#   scripts/bench.sh graphics [...]              the drawing benchmark
#   scripts/bench.sh scene [...]                 the scene graph: a stage frame, a table layout
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh rapidjson-dev nlohmann-json3-dev libabsl-dev

cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DDOZ_TESTS=ON -DDOZ_BENCHMARKS=ON
if [ "${1:-}" = graphics ]; then
  shift
  cmake --build build/bench -j "$(nproc)" --target doz_graphics_bench
  exec build/bench/bench/doz_graphics_bench "$@"
fi
if [ "${1:-}" = scene ]; then
  shift
  cmake --build build/bench -j "$(nproc)" --target doz_scene_bench
  exec build/bench/bench/doz_scene_bench "$@"
fi
cmake --build build/bench -j "$(nproc)" --target doz_bench
exec build/bench/bench/doz_bench "$@"
