#!/usr/bin/env bash
# Builds the release preset and runs the engine benchmarks briefly, then prints the table of
# figures against their targets. Extra arguments go to the benchmark program, for example
#   bench/run.sh --benchmark_filter=Frame
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 8 ] && jobs=8  # a shared machine
cmake --build --preset release -j "$jobs" --target engine_bench
exec build/release/bench/engine_bench --benchmark_min_time=0.2 "$@"
