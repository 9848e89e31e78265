#!/usr/bin/env bash
# The virtual PDF printer that the printing tests print on: the system's print service (cupsd,
# started when it is not running) with a cups-pdf queue as the default printer. cups-pdf writes
# each job as a PDF into the folder its configuration names (Out, by default ~/PDF).
#
#   cups-printer.sh up           start cupsd when needed, add the printer, make it the default
#   cups-printer.sh down         stop the cupsd that `up` started, unless a test still prints
#   cups-printer.sh with CMD...  up, CMD, down; gives CMD's exit status
#
# Several test programs (and several checkouts) may print at once: each holds a shared lock on
# $state/users.lock while it prints, and `down` stops nothing while such a lock is held. A cupsd
# that this script did not start is never stopped.
set -uo pipefail
printer=LumoDexelPDF
state=${LD_CUPS_STATE:-/tmp/lumodexel-cups}
export PATH=$PATH:/usr/sbin:/sbin

fail() {
    echo "$*" >&2
    exit 1
}

running() {
    [ "$(LC_ALL=C lpstat -r 2>/dev/null)" = "scheduler is running" ]
}

# cupsd runs on after this script: it keeps none of our descriptors (a test runner waits for
# its pipes to close).
start_cupsd() {
    (
        for fd in /proc/$BASHPID/fd/*; do
            fd=${fd##*/}
            [ "$fd" -gt 2 ] && eval "exec $fd>&-"
        done
        exec setsid cupsd -f
    ) </dev/null >/dev/null 2>&1 &
    echo $! >"$state/cupsd.pid"
    for _ in $(seq 100); do
        running && return 0
        sleep 0.2
    done
    return 1
}

up() {
    command -v lpadmin >/dev/null && command -v cupsd >/dev/null ||
        fail "the print service is not installed (packages cups, cups-client, printer-driver-cups-pdf)"
    [ -e /usr/lib/cups/backend/cups-pdf ] || fail "the cups-pdf printer is not installed (package printer-driver-cups-pdf)"
    if ! running; then
        [ "$(id -u)" -eq 0 ] || fail "cupsd is not running, and only root may start it"
        start_cupsd || fail "cupsd did not start (see /var/log/cups/error_log)"
    fi
    if ! lpstat -v "$printer" >/dev/null 2>&1; then
        # (lpadmin warns that printer drivers are deprecated: cups-pdf comes as one.)
        lpadmin -p "$printer" -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd -E 2>/dev/null ||
            fail "the PDF printer could not be added"
    fi
    # A queue that an earlier failure stopped takes jobs again.
    if LC_ALL=C lpstat -p "$printer" 2>/dev/null | grep -q disabled ||
        ! LC_ALL=C lpstat -a "$printer" 2>/dev/null | grep -q "accepting requests"; then
        cupsenable "$printer" && cupsaccept "$printer" || fail "the PDF printer could not be enabled"
    fi
    if [ "$(LC_ALL=C lpstat -d 2>/dev/null)" != "system default destination: $printer" ]; then
        lpadmin -d "$printer" || fail "the PDF printer could not be made the default"
    fi
}

down() {
    [ -f "$state/cupsd.pid" ] || return 0
    exec 9>>"$state/users.lock"
    if ! flock -n -x 9; then
        echo "the print service is still in use; it stays"
        return 0
    fi
    local pid
    pid=$(cat "$state/cupsd.pid")
    if [ -n "$pid" ] && [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = cupsd ]; then
        kill "$pid"
        for _ in $(seq 50); do
            [ -e "/proc/$pid" ] || break
            sleep 0.2
        done
    fi
    rm -f "$state/cupsd.pid"
    exec 9>&-
}

# Runs "$@" holding the set-up lock, so that one `up` or `down` runs at a time.
locked() {
    (
        flock -w 120 8 || fail "another set-up of the print service did not finish"
        "$@"
    ) 8>>"$state/setup.lock"
}

mkdir -p "$state"
touch "$state/setup.lock" "$state/users.lock"
chmod 1777 "$state" 2>/dev/null
chmod 666 "$state/setup.lock" "$state/users.lock" 2>/dev/null
case "${1:-}" in
up | down)
    locked "$1"
    ;;
with)
    shift
    # Held from before `up` so that no other run's `down` stops the service in between; what
    # the command starts does not inherit it.
    exec 9>>"$state/users.lock"
    flock -s 9
    locked up || echo "the print service is not ready" >&2
    "$@" 9>&-
    status=$?
    exec 9>&-
    locked down
    exit $status
    ;;
*)
    echo "usage: $0 up|down|with COMMAND..." >&2
    exit 2
    ;;
esac
