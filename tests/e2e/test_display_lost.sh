# The X server goes away (a crash, a session ending, a remote display dropping): at the start
# question, at a picture's message box, during the show and during an F1 re-creation of the
# window, each several times at moments that vary. Every time the program ends within a few
# seconds with exit code 1 and one line on standard error saying why, and nothing else.
source "$(dirname "$0")/../support/harness.sh"
takes vesko:program build:build -- "$@"

# How long to go on after reaching each moment: a random pause of up to so many tenths of a
# second (re-creation: up to 90 ms, while the window is being made again).
declare -A tenths=([question]=5 [picture]=20 [show]=30)
expected="vesko: lost the connection to the X display "
for moment in question picture show re-creation; do
    for run in 1 2 3; do
        start_xvfb 1024x768
        log "X server gone at the $moment, run $run"
        bring_to $moment "$VESKO"
        if [ $moment = re-creation ]; then
            sleep "0.0$((RANDOM % 10))"
        else
            n=${tenths[$moment]}
            sleep "$((RANDOM % (n + 1) / 10)).$((RANDOM % (n + 1) % 10))"
        fi
        count_waits
        gone=$(now)
        stop_xvfb KILL
        wait_exit_within 5 "$gone" "$WAITS" "the X server went"
        expect_exit 1
        [ "$(wc -l <"$PROGRAM_ERR")" -eq 1 ] && grep -q "^$expected:[0-9]*; ending$" "$PROGRAM_ERR" ||
            fail "standard error is not the one line \"$expected...; ending\""
    done
done
finish
