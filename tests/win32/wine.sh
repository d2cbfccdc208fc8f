# Shared by the Windows tests (sourced): the build's own Wine prefix, a private X display,
# and the windows of the program under test.
#
# WINE_DIR (set before sourcing) holds everything: home/ (HOME for Wine, with an ALSA
# configuration whose default device plays into nothing), home/prefix (the Wine prefix)
# and data/ (the data folder the tests run the show with).

WINE_DIR=$(realpath -m "$WINE_DIR")
export HOME=$WINE_DIR/home
export WINEPREFIX=$HOME/prefix
export WINEARCH=win32
export WINEDEBUG=-all
# No Mono or Gecko installer dialogs when the prefix is made.
export WINEDLLOVERRIDES="mscoree,mshtml="

readonly CAPTION_QUESTION="le vesko existe aussi en demo :)"
readonly CAPTION_WINDOW="kwo -=vesko=- demo"

started_pids=()
display_pids=()
cleanup() {
    local pid
    for pid in "${started_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    # The prefix is this build's own and its tests run one at a time: end its Wine server
    # (and the helper processes it started) before their display goes away.
    [ -d "$WINEPREFIX" ] && timeout 20 wineserver -k 2>/dev/null || true
    for pid in "${display_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
}
trap cleanup EXIT

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"

# Starts a private Xvfb and exports DISPLAY; the screen is 1024x768 unless another size is given.
start_display() {
    local size=${1:-1024x768}
    xvfb_start "$WINE_DIR/xvfb.$$.log" "$size" || fail "Xvfb did not start: $(cat "$WINE_DIR/xvfb.$$.log")"
    display_pids+=("$XVFB_STARTED_PID")
    export DISPLAY=$XVFB_DISPLAY
}

# Makes the Wine prefix in WINEPREFIX (a display must be running). Xvfb has no window manager:
# with Wine's windows unmanaged, Wine does not wait (two seconds each time) for one to answer
# when a window goes away.
make_prefix() {
    local began=$SECONDS
    timeout 180 wineboot -i >/dev/null 2>&1 || fail "wineboot did not finish"
    timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 ||
        fail "could not set the X11 driver's Managed option"
    timeout 60 wineserver -w || fail "the Wine server did not settle"
    echo "Wine prefix made in $((SECONDS - began)) s"
}

# Lists the top-level windows of a program as "id caption" lines.
program_windows() {
    local program=$1
    xwininfo -root -tree 2>/dev/null |
        sed -n "s/^ *\(0x[0-9a-f]*\) \"\(.*\)\": (\"$program\" .*/\1 \2/p" | grep -v " Default IME$" || true
}

# Prints the id of the newest window of `program` with this exact caption, skipping the ids
# given after it; waits up to `seconds`.
wait_window() {
    local program=$1 caption=$2 seconds=$3
    shift 3
    local deadline=$((SECONDS + seconds)) id
    while [ "$SECONDS" -lt "$deadline" ]; do
        id=$(program_windows "$program" | awk -v c="$caption" '{ id = $1; $1 = ""; if (substr($0, 2) == c) print id }' |
            grep -v -x -F -f <(printf '%s\n' "${@:-none}") | tail -1 || true)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Fails on any window of the program other than the start-up question and the show:
# a message box from the program means something went wrong.
check_no_message_box() {
    local program=$1 others
    others=$(program_windows "$program" | grep -v -F -e "$CAPTION_QUESTION" -e "$CAPTION_WINDOW" || true)
    [ -z "$others" ] || fail "unexpected message box: $others"
}

# The size of a window's client area as "WIDTHxHEIGHT", once it has drawn. Wine draws the
# frame of an unmanaged window itself; the client area is then the child window that
# OpenGL draws in.
client_size() {
    local tree child
    tree=$(xwininfo -id "$1" -tree)
    child=$(grep -E '^ +0x[0-9a-f]+ ' <<<"$tree" | head -1 | grep -oE '[0-9]+x[0-9]+\+' | head -1 | tr -d + || true)
    if [ -n "$child" ]; then
        echo "$child"
    else
        xwininfo -id "$1" | awk '/^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print w "x" h }'
    fi
}

# Answers the start-up question with No, as a person would: the box's N key.
answer_no() {
    local box=$1
    press_key "$box" n
}

# Presses a key on a window and holds it a moment as a person does: the program drains all
# waiting messages before it looks at its keys, so a press and release that arrive together
# would cancel out.
press_key() {
    local window=$1 key=$2 tries=0
    # A window listed a moment ago may not be mapped yet and cannot take the focus.
    until xdotool windowfocus "$window" 2>/dev/null; do
        tries=$((tries + 1))
        [ "$tries" -lt 50 ] || fail "window $window cannot take the focus"
        sleep 0.1
    done
    xdotool keydown "$key"
    sleep 0.3
    xdotool keyup "$key"
}

# True when a screenshot of the window holds any pixel that is not black.
window_not_black() {
    local window=$1 brightest
    brightest=$(import -window "$window" png:- 2>/dev/null | convert - -format "%[fx:maxima]" info: 2>/dev/null || echo 0)
    [ "$brightest" != "0" ]
}

# Waits for the background process `pid` (a child of this shell) for at most `seconds` and
# sets exit_code to its exit code, or to "timeout" after killing it.
wait_exit() {
    local pid=$1 seconds=$2 deadline
    deadline=$((SECONDS + seconds))
    while kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        exit_code=timeout
        return 0
    fi
    exit_code=0
    wait "$pid" || exit_code=$?
}

# Milliseconds since the epoch, for timing a run.
now_ms() { date +%s%3N; }
