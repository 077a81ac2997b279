#!/usr/bin/env bash
# The compile cost of the engine's Array against std::vector: ArrayAdd.cpp and VectorAdd.cpp
# compiled at -O0 (as the test build compiles) by clang++ and g++, pinned to one core; prints the
# best processor time (user and system) of five compiles and the functions each object defines,
# and their ratios.
#   bash bench/compile_cost/measure.sh [core]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
src="$here/../../src"
core="${1:-0}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
for cxx in clang++ g++; do
  declare -A ms fns
  for f in ArrayAdd VectorAdd; do
    best=
    for _ in 1 2 3 4 5; do
      TIMEFORMAT='%3U %3S'
      seconds=$({ time taskset -c "$core" "$cxx" -std=c++20 -O0 -I"$src" -c "$here/$f.cpp" -o "$out/$f.o"; } 2>&1)
      t=$(echo "$seconds" | awk '{ printf "%d", ($1 + $2) * 1000 }')
      if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
    done
    ms[$f]=$best
    fns[$f]=$(nm --defined-only "$out/$f.o" | grep -c ' [TtWw] ')
  done
  printf '%s: Array %d ms, %d functions; vector %d ms, %d functions; time %.2fx, functions %.2fx\n' "$cxx" \
    "${ms[ArrayAdd]}" "${fns[ArrayAdd]}" "${ms[VectorAdd]}" "${fns[VectorAdd]}" \
    "$(echo "${ms[ArrayAdd]} / ${ms[VectorAdd]}" | bc -l)" "$(echo "${fns[ArrayAdd]} / ${fns[VectorAdd]}" | bc -l)"
done
