# xvfb_start <log file> <width>x<height> [Xvfb options...]: starts a private X server on a
# display number of its own and waits until it accepts clients; sets XVFB_STARTED_PID and
# XVFB_DISPLAY (":N"). Returns 1 if the server did not come up within 30 s.
#
# The server picks its number itself (-displayfd) and writes it once it is listening: scripts
# that pick a free number by looking for lock files race each other when tests run in parallel,
# and the loser of such a race can see the winner's server answer and take it for its own.
# It never resets: a reset follows every moment without clients (each xwininfo of a polling
# script can be the last one), and a program connecting during one can find no server.
xvfb_start() {
    local log="$1" size="$2" numberfile tries=0
    shift 2
    numberfile="$(mktemp /tmp/vesko-xvfb.XXXXXX)"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset "$@" 3>"$numberfile" >"$log" 2>&1 &
    XVFB_STARTED_PID=$!
    XVFB_DISPLAY=""
    while [ $tries -lt 300 ] && kill -0 "$XVFB_STARTED_PID" 2>/dev/null; do
        if grep -q '^[0-9][0-9]*$' "$numberfile" 2>/dev/null; then
            XVFB_DISPLAY=":$(cat "$numberfile")"
            rm -f "$numberfile"
            return 0
        fi
        sleep 0.1
        tries=$((tries + 1))
    done
    rm -f "$numberfile"
    kill "$XVFB_STARTED_PID" 2>/dev/null || true
    wait "$XVFB_STARTED_PID" 2>/dev/null || true
    XVFB_STARTED_PID=""
    return 1
}
