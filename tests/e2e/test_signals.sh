# Ctrl+C (SIGINT) and a termination request (SIGTERM) end the program within a second wherever
# it waits: at the start question, at the question asked when full screen cannot be had, at a
# picture's message box (each box goes with it) and during the show. The exit code is
# 128 + the signal: 130 and 143.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_start_xvfb 1024x768
e2e_make_data 20
data_dir=$RUN_DIR
e2e_make_no_data
no_data_dir=$RUN_DIR

# wait_for <moment>: starts the program and brings it to the moment.
wait_for() {
    case $1 in
        question)
            RUN_DIR=$data_dir e2e_start_vesko
            e2e_wait_window "$E2E_QUESTION" 20 >/dev/null ;;
        fallback-question)
            # A 1024x768 screen has no 800x600 mode to switch to.
            RUN_DIR=$data_dir e2e_start_vesko
            e2e_answer_start Return
            e2e_wait_window "$E2E_FALLBACK" 20 >/dev/null ;;
        picture-box)
            RUN_DIR=$no_data_dir e2e_start_vesko
            e2e_answer_start Escape
            e2e_wait_window "$E2E_MISSING_PICTURE" 20 >/dev/null ;;
        show)
            RUN_DIR=$data_dir e2e_start_vesko
            e2e_answer_start Escape
            e2e_wait_window "$E2E_TITLE" 20 >/dev/null
            sleep 1 ;;
    esac
}

for signal in INT TERM; do
    for moment in question fallback-question picture-box show; do
        e2e_log "SIG$signal at the $moment"
        wait_for $moment
        kill -s $signal "$VESKO_PID"
        sent=$(e2e_now)
        e2e_wait_exit 1
        e2e_log "ended $(e2e_elapsed "$sent" "$VESKO_ENDED") s after SIG$signal"
        e2e_expect_exit $((128 + $(kill -l $signal)))
        for caption in "$E2E_QUESTION" "$E2E_FALLBACK" "$E2E_MISSING_PICTURE" "$E2E_TITLE"; do
            [ -z "$(e2e_find_window "$caption")" ] || e2e_fail "the window \"$caption\" stayed on screen"
        done
    done
done
echo PASS
