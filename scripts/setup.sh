#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds, then runs the program or every test.
#   scripts/setup.sh run    install packages, build, start the program
#   scripts/setup.sh test   install packages, build, run every test (offscreen, no display needed)
set -euo pipefail
mode=${1:-test}
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

packages=(build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-webengine-dev libgl-dev libgif-dev libxcb1-dev libgtest-dev libbenchmark-dev
    fonts-liberation2 fonts-dejavu-core
    clang libclang-rt-14-dev
    libexif-dev libexiv2-dev exiv2 libimage-exiftool-perl imagemagick python3
    poppler-utils cups cups-client printer-driver-cups-pdf
    xvfb xauth x11-apps openbox xdg-utils
    libturbojpeg0-dev libjpeg-turbo-progs libjpeg62-turbo-dev exfat-fuse exfatprogs
    liblcms2-dev liblcms2-utils libgs-common acl attr)
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc)
build=${LD_BUILD_DIR:-$top/build}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLD_BUILD_TESTS=$([ "$mode" = test ] && echo ON || echo OFF) \
    -DLD_BUILD_BENCH=$([ "$mode" = test ] && echo ON || echo OFF)
cmake --build "$build" -j "$jobs"

case "$mode" in
run)
    exec "$build/lumodexel"
    ;;
test)
    export QT_QPA_PLATFORM=offscreen
    status=0
    # The printing tests print through the system's print service to a virtual PDF printer,
    # which this brings up for the run (and stops after it, if it started it); here they may
    # not skip.
    export LD_CUPS_REQUIRED=1
    cups=(bash "$top/scripts/cups-printer.sh")
    [ -z "$sudo" ] || $sudo "${cups[@]}" up || true
    "${cups[@]}" with ctest --test-dir "$build" --output-on-failure -j "$jobs" || status=1
    [ -z "$sudo" ] || $sudo "${cups[@]}" down || true
    # Further checks (sanitizer builds, short fuzz runs) each live in their own script.
    for extra in "$top"/scripts/test.d/*.sh; do
        [ -e "$extra" ] || continue
        echo "== $(basename "$extra")"
        bash "$extra" "$build" || status=1
    done
    exit $status
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
