#!/usr/bin/env bash
# The EXIF reader's tests and the fixture checks of its dump tool under AddressSanitizer and
# UndefinedBehaviorSanitizer. Builds only the reader and its tests (fuzz/CMakeLists.txt), in
# a folder of its own inside the main build folder, unoptimised (quicker to build).
# Usage: exif_sanitize.sh BUILD_DIR
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}/exif-sanitize
jobs=${LD_JOBS:-$(nproc)}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DLD_SANITIZE=ON -DLD_FUZZ=ON -DLD_BUILD_TESTS=OFF -DLD_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target exif_tests_sanitized exifdump
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
"$build/fuzz/exif_tests_sanitized" --gtest_brief=1
bash "$top/tests/scripts/exif_oracle.sh" "$build"
