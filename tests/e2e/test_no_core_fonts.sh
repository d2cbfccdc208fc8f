# An X server without core fonts (only its built-in "fixed" and "cursor"), where SDL's message
# box cannot be shown: the start question, the question asked when full screen cannot be had and
# a missing picture's message are still shown, each in a window with its own caption, drawn by
# the program itself, and answered as anywhere: Return with the first button, Escape with the
# last, a click with the button clicked. The show then plays as asked and Escape ends it with 0.
# Ctrl+C, a termination request and the X server going away end the program at such a box as at
# SDL's. On a server with core fonts, SDL's box, shown from a process of its own, is still the
# one used.
source "$(dirname "$0")/../support/harness.sh"
takes vesko:program build:build -- "$@"
# One picture missing: its box comes while the show loads, with the show's window already open.
make_data "$WORK/show" --without "$VESKO_SPHERE_BACKDROP"

# vesko_children: how many processes vesko has started that still run (SDL shows its box from one).
vesko_children() {
    { grep -l "^PPid:[[:space:]]*$PROGRAM_PID\$" /proc/[0-9]*/status 2>/dev/null || true; } | wc -l
}

# answer <caption> <how> <whose>: waits for the box, checks whose it is ("own": the program's
# window; "sdl": shown from another process) and answers it: Return, Escape, or a click on its
# first or last button (click-first, click-last).
answer() {
    local caption="$1" how="$2" whose="$3" id children x y w h
    id=$(wait_window "$caption" 20)
    wait_viewable "$id"
    children=$(vesko_children)
    case $whose in
        own) [ "$children" -eq 0 ] || fail "the box \"$caption\" came from another process" ;;
        sdl) [ "$children" -gt 0 ] || fail "the box \"$caption\" was not SDL's" ;;
    esac
    case $how in
        Return | Escape) press_key "$id" "$how" ;;
        click-*)
            # The buttons sit in one centred row at the bottom, 26 pixels high and 16 above the
            # edge: one button covers the middle; of two, each lies 4 to 84 pixels off it.
            read -r x y w h < <(window_geometry "$id")
            x=$((w / 2))
            y=$((h - 29))
            if [ "$caption" != "$VESKO_PICTURE_CAPTION" ]; then
                [ "$how" = click-last ] && x=$((x + 24)) || x=$((x - 24))
            fi
            xdotool mousemove --window "$id" "$x" "$y" click 1 || fail "could not click in window $id"
            log "clicked at $x,$y in \"$caption\"" ;;
    esac
}

# play <start> <fallback> <picture> <whose>: runs the show, answering its boxes as given ("-":
# that box must not come), then ends it with Escape in the show's window.
play() {
    log "start: $1, full screen fallback: $2, missing picture: $3 ($4 boxes)"
    start_program "$WORK/show" "$VESKO"
    answer "$VESKO_START_CAPTION" "$1" "$4"
    [ "$2" = - ] || answer "$VESKO_FALLBACK_CAPTION" "$2" "$4"
    answer "$VESKO_PICTURE_CAPTION" "$3" "$4"
    local show
    show=$(wait_window "$VESKO_WINDOW_TITLE" 20)
    [ -z "$(find_window "$VESKO_FALLBACK_CAPTION")" ] || fail "the full screen fallback question was asked"
    expect_geometry "$show" 0 0 800 600
    sleep 1
    kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the show ended by itself"
    press_key "$show" Escape
    wait_exit 10
    expect_exit 0
    ! grep -qF "$VESKO_START_CAPTION:" "$PROGRAM_ERR" || fail "the start question went to standard error"
}

start_xvfb 1024x768 -fp built-ins

# No answers windowed at once; Yes asks for full screen, which a 1024x768 screen cannot give, so
# the fallback question comes, and its Yes goes on windowed.
play Escape - Return own
play Return Return Escape own
play click-last - click-first own
play click-first click-first Return own

for signal in TERM:question INT:picture; do
    log "SIG${signal%%:*} at the ${signal#*:} box"
    start_program "$WORK/show" "$VESKO"
    case ${signal#*:} in
        question) wait_window "$VESKO_START_CAPTION" 20 >/dev/null ;;
        picture) answer "$VESKO_START_CAPTION" Escape own; wait_window "$VESKO_PICTURE_CAPTION" 20 >/dev/null ;;
    esac
    kill -s "${signal%%:*}" "$PROGRAM_PID"
    wait_exit 1
    expect_exit $((128 + $(kill -l "${signal%%:*}")))
    expect_closed "$VESKO_START_CAPTION" "$VESKO_PICTURE_CAPTION" "$VESKO_WINDOW_TITLE"
done

# The X server going away at such a box ends the program as anywhere else: exit code 1 and one
# line on standard error.
log "X server gone at the missing picture's box"
start_program "$WORK/show" "$VESKO"
answer "$VESKO_START_CAPTION" Escape own
wait_window "$VESKO_PICTURE_CAPTION" 20 >/dev/null
stop_xvfb KILL
wait_exit 5
expect_exit 1
[ "$(wc -l <"$PROGRAM_ERR")" -eq 1 ] && grep -q "lost the connection to the X display" "$PROGRAM_ERR" ||
    fail "standard error is not the one line saying the display was lost"

start_xvfb 1024x768
if [ -z "$(xlsfonts -fn '-*-*-medium-r-normal--*-120-*-*-*-*-*-*' 2>/dev/null)" ]; then
    echo "SKIP (SDL's box): this machine's X server has no core fonts of the size SDL's box asks for"
else
    play Escape - Return sdl
fi
finish
