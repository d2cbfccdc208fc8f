# An X server without core fonts (only its built-in "fixed" and "cursor"), where SDL's message
# box cannot be shown: the start question, the question asked when full screen cannot be had and
# a missing picture's message are still shown, each in a window with its own caption, drawn by
# the program itself, and answered as anywhere: Return with the first button, Escape with the
# last, a click with the button clicked. The show then plays as asked and Escape ends it with 0.
# Ctrl+C, a termination request and the X server going away end the program at such a box as at
# SDL's. On a server with core fonts, SDL's box, shown from a process of its own, is still the
# one used.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_make_data 20
# One picture missing: its box comes while the show loads, with the show's window already open.
RUN_DIR_MISSING="$E2E_WORK/one-missing"
mkdir -p "$RUN_DIR_MISSING/data"
ln -s "$RUN_DIR"/data/* "$RUN_DIR_MISSING/data/"
rm "$RUN_DIR_MISSING/data/part2back.bmp"
RUN_DIR=$RUN_DIR_MISSING

# vesko_children: how many processes vesko has started that still run (SDL shows its box from one).
vesko_children() {
    { grep -l "^PPid:[[:space:]]*$VESKO_PID\$" /proc/[0-9]*/status 2>/dev/null || true; } | wc -l
}

# viewable <id>: waits until the window is on screen: it is listed from its creation, before it is
# mapped, and a click then lands on the screen behind it.
viewable() {
    local tries=0
    until xwininfo -id "$1" 2>/dev/null | grep -q "Map State: IsViewable"; do
        [ $tries -lt 100 ] || e2e_fail "window $1 never came on screen"
        sleep 0.05
        tries=$((tries + 1))
    done
}

# answer <caption> <how> <whose>: waits for the box, checks whose it is ("own": the program's
# window; "sdl": shown from another process) and answers it: Return, Escape, or a click on its
# first or last button (click-first, click-last).
answer() {
    local caption="$1" how="$2" whose="$3" id children x y w h
    id=$(e2e_wait_window "$caption" 20)
    viewable "$id"
    children=$(vesko_children)
    case $whose in
        own) [ "$children" -eq 0 ] || e2e_fail "the box \"$caption\" came from another process" ;;
        sdl) [ "$children" -gt 0 ] || e2e_fail "the box \"$caption\" was not SDL's" ;;
    esac
    case $how in
        Return | Escape) e2e_key "$id" "$how" ;;
        click-*)
            # The buttons sit in one centred row at the bottom, 26 pixels high and 16 above the
            # edge: one button covers the middle; of two, each lies 4 to 84 pixels off it.
            read -r x y w h < <(e2e_geometry "$id")
            x=$((w / 2))
            y=$((h - 29))
            if [ "$caption" != "$E2E_MISSING_PICTURE" ]; then
                [ "$how" = click-last ] && x=$((x + 24)) || x=$((x - 24))
            fi
            xdotool mousemove --window "$id" "$x" "$y" click 1 || e2e_fail "could not click in window $id"
            e2e_log "clicked at $x,$y in \"$caption\"" ;;
    esac
}

# play <start> <fallback> <picture> <whose>: runs the show, answering its boxes as given ("-":
# that box must not come), then ends it with Escape in the show's window.
play() {
    e2e_log "start: $1, full screen fallback: $2, missing picture: $3 ($4 boxes)"
    e2e_start_vesko
    answer "$E2E_QUESTION" "$1" "$4"
    [ "$2" = - ] || answer "$E2E_FALLBACK" "$2" "$4"
    answer "$E2E_MISSING_PICTURE" "$3" "$4"
    local show
    show=$(e2e_wait_window "$E2E_TITLE" 20)
    [ -z "$(e2e_find_window "$E2E_FALLBACK")" ] || e2e_fail "the full screen fallback question was asked"
    e2e_expect_geometry "$show" 0 0 800 600
    sleep 1
    kill -0 "$VESKO_PID" 2>/dev/null || e2e_fail "the show ended by itself"
    e2e_key "$show" Escape
    e2e_wait_exit 10
    e2e_expect_exit 0
    ! grep -qF "$E2E_QUESTION:" "$E2E_WORK/vesko.err" || e2e_fail "the start question went to standard error"
}

e2e_start_xvfb 1024x768 -fp built-ins

# No answers windowed at once; Yes asks for full screen, which a 1024x768 screen cannot give, so
# the fallback question comes, and its Yes goes on windowed.
play Escape - Return own
play Return Return Escape own
play click-last - click-first own
play click-first click-first Return own

for signal in TERM:question INT:picture; do
    e2e_log "SIG${signal%%:*} at the ${signal#*:} box"
    e2e_start_vesko
    case ${signal#*:} in
        question) e2e_wait_window "$E2E_QUESTION" 20 >/dev/null ;;
        picture) answer "$E2E_QUESTION" Escape own; e2e_wait_window "$E2E_MISSING_PICTURE" 20 >/dev/null ;;
    esac
    kill -s "${signal%%:*}" "$VESKO_PID"
    e2e_wait_exit 1
    e2e_expect_exit $((128 + $(kill -l "${signal%%:*}")))
    for caption in "$E2E_QUESTION" "$E2E_MISSING_PICTURE" "$E2E_TITLE"; do
        [ -z "$(e2e_find_window "$caption")" ] || e2e_fail "the window \"$caption\" stayed on screen"
    done
done

# The X server going away at such a box ends the program as anywhere else: exit code 1 and one
# line on standard error.
e2e_log "X server gone at the missing picture's box"
e2e_start_vesko
answer "$E2E_QUESTION" Escape own
e2e_wait_window "$E2E_MISSING_PICTURE" 20 >/dev/null
e2e_stop_xvfb
e2e_wait_exit 5
e2e_expect_exit 1
[ "$(wc -l <"$E2E_WORK/vesko.err")" -eq 1 ] && grep -q "lost the connection to the X display" "$E2E_WORK/vesko.err" ||
    e2e_fail "standard error is not the one line saying the display was lost"

e2e_start_xvfb 1024x768
if [ -z "$(xlsfonts -fn '-*-*-medium-r-normal--*-120-*-*-*-*-*-*' 2>/dev/null)" ]; then
    echo "SKIP (SDL's box): this machine's X server has no core fonts of the size SDL's box asks for"
else
    play Escape - Return sdl
fi
echo PASS
