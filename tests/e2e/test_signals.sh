# Ctrl+C (SIGINT) and a termination request (SIGTERM) end the program within a second (and what
# a busy machine kept it waiting) wherever
# it waits: at the start question, at the question asked when full screen cannot be had (a
# 1024x768 screen has no 800x600 mode), at a picture's message box (each box goes with it) and
# during the show. The exit code is 128 + the signal: 130 and 143.
source "$(dirname "$0")/../support/harness.sh"
takes vesko:program build:build -- "$@"
start_xvfb 1024x768

for signal in INT TERM; do
    for moment in question fallback picture show; do
        log "SIG$signal at the $moment"
        bring_to $moment "$VESKO"
        [ $moment != show ] || sleep 1
        count_waits
        sent=$(now)
        kill -s $signal "$PROGRAM_PID"
        wait_exit_within 1 "$sent" "$WAITS" "SIG$signal"
        expect_exit $((128 + $(kill -l $signal)))
        expect_closed "$VESKO_START_CAPTION" "$VESKO_FALLBACK_CAPTION" "$VESKO_PICTURE_CAPTION" "$VESKO_WINDOW_TITLE"
    done
done
finish
