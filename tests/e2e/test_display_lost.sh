# The X server goes away (a crash, a session ending, a remote display dropping): at the start
# question, at a picture's message box, during the show and during an F1 re-creation of the
# window, each several times at moments that vary. Every time the program ends within a few
# seconds with exit code 1 and one line on standard error saying why, and nothing else.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_make_data 20
data_dir=$RUN_DIR
e2e_make_no_data
no_data_dir=$RUN_DIR

# A random pause of up to `tenths` tenths of a second.
pause() { sleep "$((RANDOM % ($1 + 1) / 10)).$((RANDOM % ($1 + 1) % 10))"; }

# bring_to <moment>: starts the program and brings it to the moment.
bring_to() {
    local window
    case $1 in
        question)
            RUN_DIR=$data_dir e2e_start_vesko
            e2e_wait_window "$E2E_QUESTION" 20 >/dev/null
            pause 5 ;;
        picture-box)
            RUN_DIR=$no_data_dir e2e_start_vesko
            e2e_answer_start Escape
            e2e_wait_window "$E2E_MISSING_PICTURE" 20 >/dev/null
            pause 20 ;;
        show)
            RUN_DIR=$data_dir e2e_start_vesko
            e2e_answer_start Escape
            e2e_wait_window "$E2E_TITLE" 20 >/dev/null
            pause 30 ;;
        re-creation)
            RUN_DIR=$data_dir e2e_start_vesko
            e2e_answer_start Escape
            window=$(e2e_wait_window "$E2E_TITLE" 20)
            sleep 1
            e2e_key "$window" F1
            sleep "0.0$((RANDOM % 10))" ;;
    esac
}

expected="vesko: lost the connection to the X display "
for moment in question picture-box show re-creation; do
    for run in 1 2 3; do
        e2e_start_xvfb 1024x768
        e2e_log "X server gone at the $moment, run $run"
        bring_to $moment
        e2e_stop_xvfb
        gone=$(e2e_now)
        e2e_wait_exit 5
        e2e_log "ended $(e2e_elapsed "$gone" "$VESKO_ENDED") s after the X server"
        e2e_expect_exit 1
        [ "$(wc -l <"$E2E_WORK/vesko.err")" -eq 1 ] && grep -q "^$expected:[0-9]*; ending$" "$E2E_WORK/vesko.err" ||
            e2e_fail "standard error is not the one line \"$expected...; ending\""
    done
done
echo PASS
