#!/usr/bin/env bash
# A short libFuzzer run (60 s unless LD_FUZZ_SECONDS says otherwise) of the EXIF reader and
# the picture-size probe, built with clang, AddressSanitizer and UndefinedBehaviorSanitizer,
# starting from the fixtures. New inputs it finds stay in BUILD_DIR/exif-fuzz/corpus; a crash
# leaves its input in BUILD_DIR/exif-fuzz/ and fails the check.
# Usage: exif_fuzz.sh BUILD_DIR
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}/exif-fuzz
jobs=${LD_JOBS:-$(nproc)}
command -v clang++ >/dev/null || { echo "clang++ is not installed (see scripts/setup.sh)" >&2; exit 1; }
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
    -DCMAKE_CXX_COMPILER=clang++ -DLD_SANITIZE=ON -DLD_FUZZ=ON \
    -DLD_BUILD_TESTS=OFF -DLD_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target exif_fuzz
mkdir -p "$build/corpus"
cd "$build"
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# New inputs go to the first folder; the fixtures are only read.
./fuzz/exif_fuzz -max_total_time="${LD_FUZZ_SECONDS:-60}" -max_len=131072 -timeout=10 \
    -print_final_stats=1 corpus "$top/tests/data/exif/real" "$top/tests/data/exif/gen"
