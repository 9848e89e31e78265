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
source "$(dirname "$0")/lib/under_openbox.sh"
got=$(run_under_openbox "$build/tests/window_hints_probe")
expected=$(printf '%s\n' \
    "fixedDialog	toolbar	close	placed" \
    "fixedWithMinimiseBox	normal	minimize close	placed" \
    "fixedWithCloseBoxOnly	toolbar	close	placed" \
    "sizableWithEveryButton	normal	minimize maximize close resize	placed")
expect_output "title-bar actions differ from the windows' designs" "$expected" "$got"
