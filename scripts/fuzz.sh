#!/usr/bin/env bash
# Builds the fuzz targets for fuzzing (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer),
# or runs one of them for a bounded time starting from its seed corpus.
#   scripts/fuzz.sh build                       every target, optimised (build/fuzz/fuzz/<target>)
#   scripts/fuzz.sh run <target> <seconds>      builds that target, then fuzzes it
# This is the tree's own build with DOZ_FUZZ: every library a target links is compiled from the
# same sources as in any other build, instrumented for the fuzzer's coverage. The test build
# (scripts/test.sh) links the same targets over its sanitized libraries and runs each over its
# seed corpus, so a target that no longer builds fails the tests.
# A run works on a copy of fuzz/corpus/<target>/ in build/fuzz/, so the seeds in the tree stay as
# they are; inputs that crash land in build/fuzz/artifacts/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

build_dir=build/fuzz

# build <cmake target>: configures build/fuzz (once) and builds the target.
build() {
  # A folder configured from another source tree (fuzz/ on its own, as it once was) starts anew;
  # what a run left there (corpus copies, artifacts) stays.
  if [ -f "$build_dir/CMakeCache.txt" ] &&
    ! grep -qxF "CMAKE_HOME_DIRECTORY:INTERNAL=$PWD" "$build_dir/CMakeCache.txt"; then
    rm -rf "$build_dir/CMakeCache.txt" "$build_dir/CMakeFiles"
  fi
  cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g -DNDEBUG" \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld \
    -DDOZ_FUZZ=ON -DDOZ_TESTS=OFF >/dev/null
  cmake --build "$build_dir" -j "${FUZZ_JOBS:-$(nproc)}" --target "$1"
}

case "${1:-}" in
  build)
    build doz_fuzz_targets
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
    build "$target"
    work="$build_dir/corpus/$target"
    artifacts="$build_dir/artifacts/$target"
    mkdir -p "$work" "$artifacts"
    if [ -d "fuzz/corpus/$target" ]; then cp -r "fuzz/corpus/$target/." "$work/"; fi
    "$build_dir/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$artifacts/" "$work"
    ;;
  *)
    echo "usage: $0 build | run <target> <seconds>" >&2
    exit 2
    ;;
esac
