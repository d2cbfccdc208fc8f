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
# SHOW_WINDOW; window ids given after the program are passed over (another show's).
start_show() {
    local dir=$1 program=$2 box
    shift 2
    start_program "$dir" wine "$program"
    box=$(wait_window "$VESKO_START_CAPTION" 30)
    ANSWERED_AT=$(now)
    press_key "$box" n
    SHOW_WINDOW=$(wait_window "$VESKO_WINDOW_TITLE" 30 "$@")
}
