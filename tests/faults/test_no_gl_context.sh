# No OpenGL context to be had: the program says which step failed, in its own words, and ends
# with exit code 0 before any sound call, without a crash.
# - An X server without GLX: SDL cannot make an OpenGL window ("Window Creation Error.").
# - An X server that refuses indirect contexts, asked for one (LIBGL_ALWAYS_INDIRECT): the
#   window is made and the context is refused ("Can't Create A GL Rendering Context."). The
#   refusal comes as an X protocol error, which by Xlib's default ends the process.
# vesko-probe writes the text of the box; the real program shows it, and is answered here.
source "$(dirname "$0")/lib.sh"
faults_init "$@"
e2e_make_data

# check_case <expected text> [VAR=value ...]
check_case() {
    local text="$1" log
    shift
    log="$E2E_WORK/probe.log"
    faults_start_probe "$log" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$E2E_WORK/probe.raw" "$@"
    e2e_wait_exit 30
    e2e_expect_exit 0
    [ "$(cut -d' ' -f2- "$log")" = "message ERROR: $text"$'\n'"end 0" ] ||
        e2e_fail "vesko-probe wrote: $(cat "$log")"
    [ ! -e "$E2E_WORK/probe.raw" ] || e2e_fail "the sound device was opened after the failure"

    local sound="$E2E_WORK/sound.raw" box
    e2e_start_vesko SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$sound" "$@"
    e2e_answer_start Escape
    box=$(e2e_wait_window ERROR 20)
    e2e_key "$box" Return
    e2e_wait_exit 10
    e2e_expect_exit 0
    [ ! -e "$sound" ] || e2e_fail "the sound device was opened after the failure"
    e2e_log "\"$text\", exit code 0"
}

e2e_start_xvfb 1024x768 -extension GLX
check_case "Window Creation Error."
faults_stop_xvfb

e2e_start_xvfb 1024x768
check_case "Can't Create A GL Rendering Context." LIBGL_ALWAYS_INDIRECT=1
echo PASS
