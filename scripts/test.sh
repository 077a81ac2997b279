#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test, then
# every fuzz target over its seed corpus. The test build is unoptimised and compiled with clang and
# lld, the fastest pair measured here (docs/ARCHITECTURE.md, "What keeps the build fast"); the
# Release build of scripts/run.sh shows the tree still builds warning-free with g++.
# Each phase prints how long it took.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

# phase <name> <command...>: runs the command and prints its wall time.
phase() {
  local name=$1 start=$SECONDS
  shift
  "$@"
  echo "[time] $name: $((SECONDS - start)) s"
}

jobs=$(nproc)
# Unity batches of sixteen sources: each batch parses the engine's headers and emits their inline
# code once, so twice the sources per batch costs about a fifth less compile CPU than eight; on two
# cores there are still far more batches than cores. The long test programs get a shard per core
# CTest runs on (DOZ_TEST_CORES).
phase configure cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O0" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld \
  -DDOZ_SANITIZE=ON -DDOZ_TESTS=ON -DDOZ_UNITY_BATCH_SIZE=16 -DDOZ_TEST_CORES="$jobs"
phase build cmake --build build/test -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# A test that finds no screen (no X server for a window, no GL context) fails here, saying what is
# missing, instead of skipping: this run must draw every screen (tests/support/ScreenRequirement.h).
export DOZ_REQUIRE_SCREENS=1
# One test more than cores: the window tests spend much of their time waiting for the game's own
# pace (its computer moves wait their seconds), and the extra test takes the core they leave idle.
phase tests ctest --test-dir build/test --output-on-failure -j "$((jobs + 1))" -LE fuzz
# What each test program ran, case by case.
grep -hE "^\[  (PASSED|FAILED)  \]" build/test/Testing/Temporary/LastTest.log || true
# Every fuzz target over its seeds (fuzzing itself is by hand: scripts/fuzz.sh run <target> <seconds>).
phase "fuzz seeds" ctest --test-dir build/test --output-on-failure -j "$jobs" -L fuzz
