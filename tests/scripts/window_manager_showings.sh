#!/usr/bin/env bash
# A window's place and size are the same on every showing, under Xvfb with Openbox on a small
# screen (800 x 600) and the usual one: window_showings_probe shows the start-up window at the
# program's start, moved by the user (it reads its new place back) and again through "Select
# Source" (the frame it really gets is known before it is first placed), turns the automatic
# screen fit off on it (the designed inside comes back), and opens the web-page window 30 times,
# sampling its frame as it shows: it is never placed by a frame it does not have, so its title
# bar never reaches above the screen, and it keeps the title-bar buttons it was designed with.
# Each check runs in a process of its own, so the window checked is the first of its border.
# Usage: window_manager_showings.sh BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:?usage: window_manager_showings.sh BUILD_DIR}
source "$root/tests/scripts/lib/under_openbox.sh"
photo=$root/tests/data/exif/real/olympus_c5050z_II.jpg
expected_startup=$(printf '%s\n' \
    "startupWindow	first showing	at its place, inside as designed" \
    "startupWindow	moved by the user	its new place read back" \
    "startupWindow	again through Select Source	as on the first showing" \
    "startupWindow	a third time	as on the first showing" \
    "startupWindow	screen fit on, then off	inside as designed")
expected_web=$(printf '%s\n' \
    "webPage	30 openings	framed at its place each time, never above the screen" \
    "webPage	30 openings	close alone in its title bar each time")
for size in 800x600 1280x1024; do
    got=$(run_under_openbox_on "$size" "$build/tests/window_showings_probe" startup "$photo"
        run_under_openbox_on "$size" "$build/tests/window_showings_probe" fit "$photo")
    expect_output "on $size the start-up window differs from one showing to the next" \
        "$expected_startup" "$got"
done
got=$(LD_PROBE_OPENINGS=30 run_under_openbox_on 800x600 "$build/tests/window_showings_probe" \
    webPage "$photo")
expect_output "the web-page window was placed by a frame it does not have" "$expected_web" "$got"
