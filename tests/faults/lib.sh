# Helpers for the fault scripts, on top of the end-to-end ones (tests/e2e/lib.sh): stopping an
# X server, a window manager, vesko-probe and its log. Source it, then call
# faults_init with the script's three arguments (vesko, vesko-probe, build dir).

source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

WM_PID=""
EXTRA_PIDS=()

faults_cleanup() {
    set +e
    local pid
    for pid in "${EXTRA_PIDS[@]}"; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    if [ -n "$WM_PID" ]; then
        kill "$WM_PID" 2>/dev/null && wait "$WM_PID" 2>/dev/null
    fi
    e2e_cleanup
}

# faults_init <path-to-vesko> <path-to-vesko-probe> <build-dir>
faults_init() {
    [ $# -eq 3 ] || e2e_fail "usage: bash $0 <path-to-vesko> <path-to-vesko-probe> <build-dir>"
    PROBE="$(realpath "$2")"
    [ -x "$PROBE" ] || e2e_fail "no vesko-probe at $2"
    e2e_init "$1" "$3"
    trap faults_cleanup EXIT
}

# faults_stop_xvfb: ends the X server started last (and its window manager).
faults_stop_xvfb() {
    if [ -n "$WM_PID" ]; then
        kill "$WM_PID" 2>/dev/null || true
        wait "$WM_PID" 2>/dev/null || true
        WM_PID=""
    fi
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=""
    fi
}

# faults_start_wm: a window manager on the display (minimising needs one), ready when it has
# announced itself on the root window.
faults_start_wm() {
    command -v openbox >/dev/null || e2e_fail "openbox is not installed (Debian: openbox)"
    openbox --sm-disable >"$E2E_WORK/openbox.log" 2>&1 &
    WM_PID=$!
    local deadline
    deadline=$(($(e2e_now) + 10000000))
    while ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        kill -0 "$WM_PID" 2>/dev/null || e2e_fail "openbox ended: $(cat "$E2E_WORK/openbox.log")"
        e2e_before "$deadline" || e2e_fail "openbox did not start"
        sleep 0.05
    done
    e2e_log "openbox manages $DISPLAY"
}

# faults_start_probe <log> [VAR=value ...]: vesko-probe in RUN_DIR with the given environment.
faults_start_probe() {
    local log="$1"
    shift
    (cd "$RUN_DIR" && exec env SDL_AUDIODRIVER=dummy "$@" "$PROBE" "$log") >"$E2E_WORK/vesko.out" \
        2>"$E2E_WORK/vesko.err" &
    VESKO_PID=$!
    VESKO_EXIT=""
    e2e_log "vesko-probe started (pid $VESKO_PID)"
}

# faults_wait_line <log> <extended regex> <timeout seconds> [<after microseconds>]: prints the
# first line of the log that matches (and is stamped after the given time); fails after the
# timeout or when the program has ended without writing it.
faults_wait_line() {
    local log="$1" pattern="$2" after="${4:-0}" deadline line ended=
    deadline=$(($(e2e_now) + $(e2e_us "$3")))
    while :; do
        line=$(awk -v after="$after" -v pattern="$pattern" '$1 > after && $0 ~ pattern { print; exit }' "$log" \
            2>/dev/null || true)
        if [ -n "$line" ]; then
            echo "$line"
            return 0
        fi
        if [ -z "$ended" ] && ! kill -0 "$VESKO_PID" 2>/dev/null; then
            ended=1  # one more look: it may have written the line as it ended
            continue
        fi
        [ -z "$ended" ] || e2e_fail "the program ended before writing \"$pattern\""
        e2e_before "$deadline" || e2e_fail "no \"$pattern\" within $3 s"
        sleep 0.05
    done
}
