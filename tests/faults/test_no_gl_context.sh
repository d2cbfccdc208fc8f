# No OpenGL context to be had: the program says which step failed, in its own words, and ends
# with exit code 0 before any sound call, without a crash.
# - An X server without GLX: SDL cannot make an OpenGL window ("Window Creation Error.").
# - An X server that refuses indirect contexts, asked for one (LIBGL_ALWAYS_INDIRECT): the
#   window is made and the context is refused ("Can't Create A GL Rendering Context."). The
#   refusal comes as an X protocol error, which by Xlib's default ends the process.
# vesko-probe writes the text of the box; the real program shows it, and is answered here.
source "$(dirname "$0")/../support/harness.sh"
takes vesko:program probe:program build:build -- "$@"
make_data "$WORK/show"

# check_case <expected text> [VAR=value ...]
check_case() {
    local text="$1" log="$WORK/probe.log" sound="$WORK/sound.raw" box
    shift
    rm -f "$sound"
    start_program "$WORK/show" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$sound" "$@" "$PROBE" "$log"
    wait_exit 30
    expect_exit 0
    [ "$(cut -d' ' -f2- "$log")" = "message $VESKO_ERROR_CAPTION: $text"$'\n'"end 0" ] ||
        fail "vesko-probe wrote: $(cat "$log")"
    [ ! -e "$sound" ] || fail "the sound device was opened after the failure"

    start_program "$WORK/show" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$sound" "$@" "$VESKO"
    answer_start Escape
    box=$(wait_window "$VESKO_ERROR_CAPTION" 20)
    press_key "$box" Return
    wait_exit 10
    expect_exit 0
    [ ! -e "$sound" ] || fail "the sound device was opened after the failure"
    log "\"$text\", exit code 0"
}

start_xvfb 1024x768 -extension GLX
check_case "$VESKO_WINDOW_CREATION_FAILED"
stop_xvfb

start_xvfb 1024x768
check_case "$VESKO_RENDERING_CONTEXT_FAILED" LIBGL_ALWAYS_INDIRECT=1
finish
