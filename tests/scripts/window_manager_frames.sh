#!/usr/bin/env bash
# Windows placed by the frame the window manager really gives them: window_frames_probe under
# Xvfb with Openbox opens the main window, its camera-settings window and the web-page window
# and checks their frames as the X server reports them (the main window's place and outer size, the
# camera-settings window 80 twips inside the main window's left, right and bottom edges, the
# about box, which is designed by its inside, with that inside, and the web-page window inside
# the screen with "Return to Lumo Dexel" whole).
# Usage: window_manager_frames.sh BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:?usage: window_manager_frames.sh BUILD_DIR}
probe=$build/tests/window_frames_probe
photo=$root/tests/data/exif/real/olympus_c5050z_II.jpg
run() {
    openbox --sm-disable >/dev/null 2>&1 &
    local wm=$!
    local status=0
    QT_QPA_PLATFORM=xcb "$probe" "$photo" 2>/dev/null || status=$?
    kill "$wm" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
    return $status
}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
got=$(HOME=$home XDG_CONFIG_HOME=$home/.config xvfb-run -a -s "-screen 0 1280x1024x24" \
    bash -c "$(declare -f run); probe='$probe' photo='$photo' run")
expected=$(printf '%s\n' \
    "mainWindow	at its place, outer size as designed" \
    "cameraSettings	80 twips inside the main window's left, right and bottom edges" \
    "aboutBox	inside as designed" \
    "webPage	50 twips inside the screen's sides, Return whole at the right edge")
if [ "$got" != "$expected" ]; then
    echo "windows are not where their frames should put them" >&2
    diff <(echo "$expected") <(echo "$got") >&2 || true
    exit 1
fi
echo "$got"
