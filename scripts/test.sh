#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test. The
# test build is unoptimised: it compiles in about half the time and the tests still run in seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

jobs=$(nproc)
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O0" -DDOZ_SANITIZE=ON -DDOZ_TESTS=ON
cmake --build build/test -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/test --output-on-failure -j "$jobs"
# What each test program ran, case by case.
grep -hE "^\[  (PASSED|FAILED)  \]" build/test/Testing/Temporary/LastTest.log || true
# The fuzz targets must keep building (they are run by hand: scripts/fuzz.sh run <target> <seconds>);
# an unoptimised build shows that at a fraction of the cost.
bash scripts/fuzz.sh check
