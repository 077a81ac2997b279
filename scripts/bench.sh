#!/usr/bin/env bash
# Builds one benchmark program optimised and runs it (by hand; CI does not run them). Several
# benchmarks stand on the test support (headless GL, Xvfb, loopback servers), so the tests are
# configured too, but only the benchmark program is built.
#   scripts/bench.sh [--benchmark_filter=...]    the engine benchmarks (collections, JSON)
#   scripts/bench.sh graphics [...]              the drawing benchmark
#   scripts/bench.sh rules [...]                 the computer opponent and whole computer games
#   scripts/bench.sh shell [...]                 the shell's frame loop and sound latency (Xvfb)
#   scripts/bench.sh transport [...]             the framed socket transport, plain and TLS
#   scripts/bench.sh scene [...]                 the scene graph: a stage frame, a table layout
#   scripts/bench.sh assets [...]                assets through the asset manager against direct loads
#   scripts/bench.sh d3i [...]                   1,000 model instances through the default shader against raw draws,
#                                                and 10,000 3D billboard particles against the 2D emitter
#   scripts/bench.sh table [...]                 a frame of the game table mid-roll, 5 and 6 dice, both orientations
#                                                (and drawn to the end: frames per second), the memory over
#                                                ten training games, and an idle frame of the menu and of the
#                                                table (390 x 844) drawn every time and held: its fill and CPU
#   scripts/bench.sh start [...]                 the game program from its start to the main menu (Xvfb)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh rapidjson-dev nlohmann-json3-dev libabsl-dev

cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DDOZ_TESTS=ON -DDOZ_BENCHMARKS=ON
# The first argument may name one of the other benchmark programs; the rest go to the program.
case "${1:-}" in
  graphics) target=doz_graphics_bench; shift ;;
  rules) target=brisora_bench; shift ;;
  scene) target=doz_scene_bench; shift ;;
  assets) target=doz_assets_bench; shift ;;
  d3i) target=doz_d3i_bench; shift ;;
  table) target=brisora_table_bench; shift ;;
  start) target=brisora_start_bench; shift ;;
  shell) target=doz_shell_bench; shift ;;
  transport) target=nubo_transport_bench; shift ;;
  *) target=doz_bench ;;
esac
cmake --build build/bench -j "$(nproc)" --target "$target"
exec "build/bench/bench/$target" "$@"
