#!/usr/bin/env bash
# The folders stand in floors: platform/ uses nothing of the program, common/ uses only
# platform/, and the windows (folders/, mainwindow/, viewers/) stand on both. Inside platform/
# the controls stand on the pictures: platform/ui/ may use platform/image/, never the other way.
# A lower floor that includes a higher one fails here, naming the line.
# Usage: layering.sh [BUILD_DIR] (the build directory is not needed)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"

status=0
include='^[[:space:]]*#[[:space:]]*include[[:space:]]*'

# sources FOLDER: sets files to the folder's sources; a folder without any is a failure.
sources() {
    files=$(find "$1" -name '*.cpp' -o -name '*.h' | sort)
    [ -n "$files" ] || { echo "no sources in $1/" >&2; status=1; return 1; }
}

# report RULE LINES: fails the check with the rule and the offending lines, if any.
report() {
    [ -z "$2" ] && return
    echo "$1" >&2
    echo "$2" >&2
    status=1
}

# check FOLDER ALLOWED...: every project include of FOLDER's sources names an allowed folder.
check() {
    local folder=$1
    shift
    local allowed files bad
    allowed=$(IFS='|'; echo "$*")
    sources "$folder" || return 0
    # Project headers are named from the root ("common/X.h"); a path that climbs is refused too.
    bad=$(grep -nE "$include[<\"]([a-z]+)/" $files |
        grep -vE "#[[:space:]]*include[[:space:]]*[<\"]($allowed)/" |
        grep -E "#[[:space:]]*include[[:space:]]*[<\"](app|common|folders|mainwindow|platform|viewers|tests|bench)/" || true)
    bad+=$(grep -nE "$include\"[^\"]*\\.\\./" $files || true)
    report "$folder/ may include only from: $*" "$bad"
}

# refuse FOLDER FORBIDDEN...: no source of FOLDER includes from a forbidden folder.
refuse() {
    local folder=$1
    shift
    local forbidden files bad
    forbidden=$(IFS='|'; echo "$*")
    sources "$folder" || return 0
    bad=$(grep -nE "$include[<\"]($forbidden)/" $files || true)
    report "$folder/ may not include from: $*" "$bad"
}

check platform platform
check common common platform
refuse platform/image platform/ui
exit $status
