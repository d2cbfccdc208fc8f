# The Windows tests' own part of the harness (source it after tests/support/harness.sh): the
# build's Wine prefix and the windows of the program under Wine.

# wine_use <folder>: everything Wine needs lives there: home/ (HOME for Wine, with the ALSA
# configuration win32.setup writes, whose default device plays into nothing) and home/prefix.
# The Wine server is ended before the display goes away (the harness stops X servers last).
wine_use() {
    WINE_DIR=$(realpath -m "$1")
    export HOME=$WINE_DIR/home
    export WINEPREFIX=$HOME/prefix
    export WINEARCH=win32
    export WINEDEBUG=-all
    # No Mono or Gecko installer dialogs when the prefix is made.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    mkdir -p "$HOME"
    at_exit wine_end_server
}

# The prefix is this build's own and its tests run one at a time: its Wine server (and the
# helper processes it started) ends with the test.
wine_end_server() {
    [ ! -d "$WINEPREFIX" ] || timeout 20 wineserver -k 2>/dev/null || true
}

# Wine's program drains all waiting messages before it looks at its keys, so a press and release
# that arrive together would cancel out.
KEY_HOLD=0.3

# make_prefix: makes the Wine prefix in WINEPREFIX (a display must be running). Xvfb has no
# window manager: with Wine's windows unmanaged, Wine does not wait (two seconds each time) for
# one to answer when a window goes away.
make_prefix() {
    local began=$SECONDS
    timeout 180 wineboot -i >/dev/null 2>&1 || fail "wineboot did not finish"
    timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 ||
        fail "could not set the X11 driver's Managed option"
    timeout 60 wineserver -w || fail "the Wine server did not settle"
    log "Wine prefix made in $((SECONDS - began)) s"
}

# check_no_message_box: fails on any window of vesko.exe other than the start question and the
# show: a message box from the program means something went wrong.
check_no_message_box() {
    local others
    others=$(list_windows | awk -F'\t' -v q="$VESKO_START_CAPTION" -v w="$VESKO_WINDOW_TITLE" \
        '$3 == "vesko.exe" && $2 != q && $2 != w && $2 != "Default IME"')
    [ -z "$others" ] || fail "unexpected message box: $others"
}

# client_size <id>: the size of a window's client area as "WIDTHxHEIGHT", once it has drawn.
# Wine draws the frame of an unmanaged window itself; the client area is then the child window
# that OpenGL draws in.
client_size() {
    local tree child
    tree=$(window_tree -id "$1")
    child=$(grep -E '^ +0x[0-9a-f]+ ' <<<"$tree" | head -1 | grep -oE '[0-9]+x[0-9]+\+' | head -1 | tr -d + || true)
    if [ -n "$child" ]; then
        echo "$child"
    else
        xwininfo -id "$1" | awk '/^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print w "x" h }'
    fi
}

# start_show <folder> <program>: the program under Wine, started in the folder; waits for the
# start question and answers No as a person would (the box's N key), then waits for the show's
# window. Sets ANSWERED_AT (taken before the key goes down: the show cannot start earlier) and
# SHOW_WINDOW; window ids given after the program are passed over (another show's). The program
# and the Wine server are counted in the waits for a CPU (count_waits).
start_show() {
    local dir=$1 program=$2 box
    shift 2
    start_program "$dir" wine "$program"
    WAIT_PIDS+=("$PROGRAM_PID")
    box=$(wait_window "$VESKO_START_CAPTION" 30)
    WAIT_PIDS+=($(pgrep -u "$(id -u)" -x wineserver || true))
    count_waits
    ANSWERED_AT=$(now)
    watch_show "$ANSWERED_AT"
    press_key "$box" n
    SHOW_WINDOW=$(wait_window "$VESKO_WINDOW_TITLE" 30 "$@")
}

# A show under Wine may end late by its start-up (opening the window, loading the pictures and
# opening the music come before the schedule starts: measured 0.6 s for one show here, up to 3 s
# for two on a busy machine) and by its last frame and its way out: STARTUP_ALLOWANCE seconds
# for both, plus what a busy machine kept the programs, the Wine server, the X server and this
# script waiting for a CPU over the first STARTUP_ALLOWANCE seconds after the answer and over
# the show's last second.
#   watch_show <answered at>   called at the answer, then every time the script looks (after
#                              count_waits): notes the counts at the moments that matter
#   late_bound <answered at>   the latest the show may end, in seconds after the answer
STARTUP_ALLOWANCE=6
declare -A WATCHED=()
watch_show() {
    local since_us=$(($(now) - $1)) last_us
    last_us=$(show_end_us -1)
    [ -n "${WATCHED[$1 answer]:-}" ] || WATCHED[$1 answer]=$WAITS
    [ -n "${WATCHED[$1 started]:-}" ] || [ $since_us -lt $((STARTUP_ALLOWANCE * 1000000)) ] ||
        WATCHED[$1 started]=$WAITS
    [ -n "${WATCHED[$1 last]:-}" ] || [ $since_us -lt "$last_us" ] || WATCHED[$1 last]=$WAITS
    WATCHED[$1 seen]=$WAITS
}
late_bound() {
    local starved_ns=$((${WATCHED[$1 started]:-${WATCHED[$1 seen]}} - ${WATCHED[$1 answer]} +
        ${WATCHED[$1 seen]} - ${WATCHED[$1 last]:-${WATCHED[$1 seen]}}))
    awk -v e="$VESKO_SHOW_END" -v a="$STARTUP_ALLOWANCE" -v s="$starved_ns" 'BEGIN { printf "%.3f", e + a + s / 1e9 }'
}
