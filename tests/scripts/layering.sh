#!/usr/bin/env bash
# The folders stand in floors: platform/ uses nothing of the program, common/ uses only
# platform/, and the windows stand on both. Of the windows, folders/ and viewers/ are two wings
# that know neither each other nor the main window (they reach it through its face in common/);
# mainwindow/ opens them, so it may use both; app/ (the composition root) stands on everything.
# Inside platform/ the controls stand on the pictures: platform/ui/ may use platform/image/,
# never the other way. A lower floor that includes a higher one fails here, naming the line.
# Usage: layering.sh [BUILD_DIR] (the build directory is not needed)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"

status=0
directive='#[[:space:]]*include[[:space:]]*'
project='app|common|folders|mainwindow|platform|viewers|tests|bench'

# includes FOLDER: sets found to the project includes of FOLDER's sources and climbs to the
# includes that climb ("../"), as file:line:text; project headers are named from the root
# ("common/X.h"). A folder without sources is a failure.
includes() {
    local files
    mapfile -t files < <(find "$1" -name '*.cpp' -o -name '*.h' | sort)
    [ ${#files[@]} -gt 0 ] || { echo "no sources in $1/" >&2; status=1; return 1; }
    found=$(grep -HnE "^[[:space:]]*${directive}[<\"]($project)/" "${files[@]}" || true)
    climbs=$(grep -HnE "^[[:space:]]*${directive}\"[^\"]*\\.\\./" "${files[@]}" || true)
}

# joined NAME...: the names as alternatives of a pattern.
joined() { (IFS='|'; echo "$*"); }

# report RULE LINES: fails the check with the rule and the offending lines, if any.
report() {
    [ -n "$2" ] || return 0
    echo "$1" >&2
    echo "$2" >&2
    status=1
}

# check FOLDER only|nothing FOLDERS...: FOLDER's sources include only from the folders named,
# or nothing from them; and none by a path that climbs.
check() {
    local folder=$1 kind=$2
    shift 2
    includes "$folder" || return 0
    local keep=-v # only: the lines that name none of the folders
    [ "$kind" = only ] || keep=
    report "$folder/ may include $kind from: $*" \
        "$(grep $keep -E "${directive}[<\"]($(joined "$@"))/" <<<"$found" || true)"
    report "$folder/ may not include by a path that climbs" "$climbs"
}

check platform only platform
check common only common platform
check folders only folders common platform
check viewers only viewers common platform
check mainwindow only mainwindow folders viewers common platform
check platform/image nothing platform/ui
exit $status
