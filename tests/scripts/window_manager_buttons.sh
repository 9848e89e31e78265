#!/usr/bin/env bash
# The title-bar buttons a real window manager gives each kind of window: window_hints_probe
# under Xvfb with Openbox, the window manager the program's looks are checked with. A window
# without a minimise or maximise box is a toolbar window there, the one way Openbox drops both
# buttons; Openbox keeps close on every window (the program ignores it where it has no close
# box), and draws maximise on a window with a minimise box only, but allows no maximising.
# Each window is moved as soon as it is shown: its frame, not its client area, ends there.
# Usage: window_manager_buttons.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: window_manager_buttons.sh BUILD_DIR}
probe=$build/tests/window_hints_probe
run() {
    openbox --sm-disable >/dev/null 2>&1 &
    local wm=$!
    local status=0
    QT_QPA_PLATFORM=xcb "$probe" || status=$?
    kill "$wm" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
    return $status
}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
got=$(HOME=$home xvfb-run -a -s "-screen 0 1280x1024x24" \
    bash -c "$(declare -f run); probe='$probe' run")
expected=$(printf '%s\n' \
    "fixedDialog	toolbar	close	placed" \
    "fixedWithMinimiseBox	normal	minimize close	placed" \
    "fixedWithCloseBoxOnly	toolbar	close	placed" \
    "sizableWithEveryButton	normal	minimize maximize close resize	placed")
if [ "$got" != "$expected" ]; then
    echo "title-bar actions differ from the windows' designs" >&2
    diff <(echo "$expected") <(echo "$got") >&2 || true
    exit 1
fi
echo "$got"
