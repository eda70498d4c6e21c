#!/bin/sh
# Runs the benchmarks of both editors from a build directory (default: build).
set -eu
build=${1:-build}
for b in "$build/bench/full_bench" "$build/bench/compact_bench"; do
    if [ -x "$b" ]; then
        echo "== $b"
        "$b" --benchmark_counters_tabular=true
    fi
done
