# Sourced by fuzz.sh and sanitize.sh: the readers of untrusted bytes, their fuzz targets and
# their tests, built on their own (fuzz/CMakeLists.txt) with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, lightly optimised, in one folder inside the main build folder so
# that the two steps share what they build.
# Sets `top` and `build`; hostile_build TARGET... configures and builds the targets.
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$top/build}/hostile
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen

hostile_build() {
    command -v clang++ >/dev/null || { echo "clang++ is not installed (see scripts/setup.sh)" >&2; return 1; }
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DCMAKE_CXX_COMPILER=clang++ \
        -DLD_SANITIZE=ON -DLD_FUZZ=ON -DLD_BUILD_TESTS=OFF -DLD_BUILD_BENCH=OFF >/dev/null
    cmake --build "$build" -j "${LD_JOBS:-$(nproc)}" --target "$@"
}
