#!/usr/bin/env bash
# The folders stand in floors: platform/ uses nothing of the program, common/ uses only
# platform/, and the windows (folders/, mainwindow/, viewers/) stand on both. A lower floor
# that includes a higher one fails here, naming the line.
# Usage: layering.sh [BUILD_DIR] (the build directory is not needed)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"

status=0
# check FOLDER ALLOWED...: every project include of FOLDER's sources names an allowed folder.
check() {
    local folder=$1
    shift
    local allowed
    allowed=$(IFS='|'; echo "$*")
    local files
    files=$(find "$folder" -name '*.cpp' -o -name '*.h' | sort)
    [ -n "$files" ] || { echo "no sources in $folder/" >&2; status=1; return; }
    local bad
    # Project headers are named from the root ("common/X.h"); a path that climbs is refused too.
    bad=$(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([a-z]+)/' $files |
        grep -vE "#[[:space:]]*include[[:space:]]*[<\"]($allowed)/" |
        grep -E "#[[:space:]]*include[[:space:]]*[<\"](app|common|folders|mainwindow|platform|viewers|tests|bench)/" || true)
    bad+=$(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*\.\./' $files || true)
    if [ -n "$bad" ]; then
        echo "$folder/ may include only from: $*" >&2
        echo "$bad" >&2
        status=1
    fi
}

check platform platform
check common common platform
exit $status
