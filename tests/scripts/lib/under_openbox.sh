# Shared by the checks that run a probe under a real window manager (source it).
#
# run_under_openbox PROGRAM [ARGS...]
#     Runs PROGRAM on Qt's X11 platform under Xvfb (1280 x 1024) with Openbox, in a fresh home
#     folder, and prints what it prints; its exit status is the program's.
# run_under_openbox_on WIDTHxHEIGHT PROGRAM [ARGS...]
#     The same on a screen of that size.
# expect_output FAILURE EXPECTED GOT
#     Prints GOT when it is EXPECTED; else says FAILURE with the difference and exits 1.

run_under_openbox() {
    run_under_openbox_on 1280x1024 "$@"
}

run_under_openbox_on() {
    local home size=$1 status=0
    shift
    home=$(mktemp -d)
    HOME=$home XDG_CONFIG_HOME=$home/.config xvfb-run -a -s "-screen 0 ${size}x24" \
        bash -c 'openbox --sm-disable >/dev/null 2>&1 &
            wm=$!
            status=0
            QT_QPA_PLATFORM=xcb "$@" || status=$?
            kill "$wm" 2>/dev/null || true
            wait "$wm" 2>/dev/null || true
            exit $status' run "$@" || status=$?
    rm -rf "$home"
    return $status
}

expect_output() {
    if [ "$3" != "$2" ]; then
        echo "$1" >&2
        diff <(echo "$2") <(echo "$3") >&2 || true
        exit 1
    fi
    echo "$3"
}
