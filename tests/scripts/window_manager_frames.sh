#!/usr/bin/env bash
# Windows placed by the frame the window manager really gives them: window_frames_probe under
# Xvfb with Openbox opens the main window, its camera-settings window, the about box and the
# web-page window and checks their frames as the X server reports them (the main window's
# place and outer size, the camera-settings window 80 twips inside the main window's left,
# right and bottom edges, the about box, which is designed by its inside, with that inside,
# and the web-page window inside the screen with "Return to Lumo Dexel" whole).
# Usage: window_manager_frames.sh BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:?usage: window_manager_frames.sh BUILD_DIR}
source "$root/tests/scripts/lib/under_openbox.sh"
got=$(run_under_openbox "$build/tests/window_frames_probe" \
    "$root/tests/data/exif/real/olympus_c5050z_II.jpg")
expected=$(printf '%s\n' \
    "mainWindow	at its place, outer size as designed" \
    "cameraSettings	80 twips inside the main window's left, right and bottom edges" \
    "aboutBox	inside as designed" \
    "webPage	50 twips inside the screen's sides, Return whole at the right edge")
expect_output "windows are not where their frames should put them" "$expected" "$got"
