#!/usr/bin/env bash
# Runs every benchmark program built in BUILD_DIR/bench (every *_bench), one after another.
# Usage: bench/run_all.sh [BUILD_DIR] [Google Benchmark options...]
#   e.g. bench/run_all.sh build --benchmark_min_time=2
# With LD_BENCH_JSON=FOLDER each program also writes FOLDER/<program>.json.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
shift || true
found=0
status=0
for program in "$build"/bench/*_bench; do
    [ -x "$program" ] || continue
    found=1
    name=$(basename "$program")
    echo "== $name"
    extra=()
    if [ -n "${LD_BENCH_JSON:-}" ]; then
        mkdir -p "$LD_BENCH_JSON"
        extra=(--benchmark_out="$LD_BENCH_JSON/$name.json" --benchmark_out_format=json)
    fi
    "$program" "${extra[@]}" "$@" || status=1
done
if [ $found = 0 ]; then
    echo "no benchmark programs in $build/bench (configure with -DLD_BUILD_BENCH=ON and build)" >&2
    exit 1
fi
exit $status
