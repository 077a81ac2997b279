#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer), or runs
# one of them for a bounded time starting from its seed corpus.
#   scripts/fuzz.sh build                       optimised, for fuzzing (build/fuzz)
#   scripts/fuzz.sh run <target> <seconds>
# The test build (scripts/test.sh) builds every target with its own compiler over its sanitized
# libraries and runs each over its seed corpus, so CI needs no build of this project.
# A run works on a copy of fuzz/corpus/<target>/ in build/fuzz/, so the seeds in the tree stay as
# they are; inputs that crash land in build/fuzz/artifacts/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

build_dir=build/fuzz

build() {
  cmake -S fuzz -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld >/dev/null
  cmake --build "$build_dir" -j "${FUZZ_JOBS:-$(nproc)}"
}

case "${1:-}" in
  build)
    build
    ;;
  run)
    if [ $# -ne 3 ]; then
      echo "usage: $0 run <target> <seconds>" >&2
      exit 2
    fi
    target=$2
    seconds=$3
    if [ ! -f "fuzz/$target.cpp" ]; then
      echo "no fuzz target named $target" >&2
      exit 2
    fi
    build
    work="$build_dir/corpus/$target"
    artifacts="$build_dir/artifacts/$target"
    mkdir -p "$work" "$artifacts"
    if [ -d "fuzz/corpus/$target" ]; then cp -r "fuzz/corpus/$target/." "$work/"; fi
    "$build_dir/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$artifacts/" "$work"
    ;;
  *)
    echo "usage: $0 build | run <target> <seconds>" >&2
    exit 2
    ;;
esac
