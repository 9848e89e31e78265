#!/usr/bin/env bash
# Short libFuzzer runs of every reader of untrusted bytes: the EXIF reader and size probe, the
# JPEG segment walker, what follows a JPEG's picture and its index, the GIF frames and writer,
# the CMYK colours, the camera data carried (fuzz/CMakeLists.txt lists the targets and the
# fixture folders each starts from). Each runs LD_FUZZ_SECONDS (30 unless set), LD_JOBS of
# them at a time (as many as there are cores).
# New inputs a run finds stay in BUILD_DIR/hostile/corpus/NAME for the next; a crash, a
# broken promise, a time-out or running out of memory leaves its input in
# BUILD_DIR/hostile/found/NAME/ and fails the check.
# Usage: fuzz.sh BUILD_DIR [NAME...]   (only the targets named, when given)
set -euo pipefail
source "$(dirname "$0")/hostile-build.bash"
shift || true
hostile_build ld_picture_bytes >/dev/null # configured: the list of targets is written
mapfile -t targets <"$build/fuzz/targets.txt"
names=()
for line in "${targets[@]}"; do
    name=${line%% *}
    if (($#)) && [[ " $* " != *" $name "* ]]; then
        continue
    fi
    names+=("$name")
done
hostile_build "${names[@]/%/_fuzz}"

seconds=${LD_FUZZ_SECONDS:-30}
jobs=${LD_JOBS:-$(nproc)}
cd "$build"
mkdir -p logs
run() {
    local name=$1
    shift
    local seeds=()
    for folder in "$@"; do seeds+=("$top/$folder"); done
    mkdir -p "corpus/$name" "found/$name"
    # New inputs go to the first folder; the fixtures are only read.
    "./fuzz/${name}_fuzz" -max_total_time="$seconds" -max_len=131072 -timeout=30 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="found/$name/" \
        "corpus/$name" "${seeds[@]}" >"logs/$name.log" 2>&1
}
pids=()
for line in "${targets[@]}"; do
    read -r -a fields <<<"$line"
    [[ " ${names[*]} " == *" ${fields[0]} "* ]] || continue
    while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
    run "${fields[@]}" &
    pids+=("$!:${fields[0]}")
done
status=0
for entry in "${pids[@]}"; do
    name=${entry#*:}
    if wait "${entry%%:*}"; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "logs/$name.log")
        echo "$name: ${runs:-?} inputs in $seconds s, corpus of $(ls "corpus/$name" | wc -l)"
    else
        status=1
        echo "$name: FAILED (input in $build/found/$name/)"
        tail -n 40 "logs/$name.log"
    fi
done
exit $status
