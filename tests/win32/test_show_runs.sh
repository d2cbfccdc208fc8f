#!/usr/bin/env bash
# Two shows under Wine, left alone after No to the start-up question, side by side on one
# display: one with its music, one whose data folder has no music. Both must draw all along
# (screenshots through the show are not black), show no message box, and end by themselves with
# exit code 0 when the schedule is over: when the last scene ends after the music starts, which
# is after the answer, and at most a few seconds after it.
# Usage: test_show_runs.sh vesko.exe WINE_DIR HOST_BUILD_DIR
source "$(dirname "$0")/../support/harness.sh"
source "$(dirname "$0")/wine.sh"
takes exe:file wine_dir:dir build:build -- "$@"
wine_use "$WINE_DIR"
runs=(with_music without_music)
make_data "$WORK/with_music"
make_data "$WORK/without_music" --without "$VESKO_SOUNDTRACK"
start_xvfb 1700x700
declare -A pid answered window ended code
seen=()
x=0
for run in "${runs[@]}"; do
    cp "$EXE" "$WORK/$run/vesko.exe"
    PROGRAM_OUT=$WORK/$run.out PROGRAM_ERR=$WORK/$run.err start_show "$WORK/$run" vesko.exe "${seen[@]}"
    pid[$run]=$PROGRAM_PID
    answered[$run]=$ANSWERED_AT
    window[$run]=$SHOW_WINDOW
    seen+=("$SHOW_WINDOW")
    # Side by side, so that each screenshot shows its own show.
    xdotool windowmove "${window[$run]}" "$x" 0
    x=$((x + 850))
done

# Watch both until they end: a screenshot of each every few seconds, and the moment each exits.
declare -A shots black
for run in "${runs[@]}"; do shots[$run]=0; black[$run]=0; done
next_shot=$SECONDS
deadline=$((SECONDS + 90))
while [ "$SECONDS" -lt "$deadline" ]; do
    running=0
    for run in "${runs[@]}"; do
        [ -n "${ended[$run]:-}" ] && continue
        if kill -0 "${pid[$run]}" 2>/dev/null; then
            running=1
        else
            wait_exit 1 "${pid[$run]}"
            ended[$run]=$ENDED_AT
            code[$run]=$EXIT_CODE
        fi
    done
    [ "$running" = 1 ] || break
    count_waits
    for run in "${runs[@]}"; do
        [ -n "${ended[$run]:-}" ] || watch_show "${answered[$run]}"
    done
    if [ "$SECONDS" -ge "$next_shot" ]; then
        check_no_message_box
        for run in "${runs[@]}"; do
            [ -n "${ended[$run]:-}" ] && continue
            # The last seconds are left out: the window may be closing.
            between "$(elapsed "${answered[$run]}")" 0 58 || continue
            shots[$run]=$((shots[$run] + 1))
            window_drawn "${window[$run]}" || black[$run]=$((black[$run] + 1))
        done
        next_shot=$((SECONDS + 6))
    fi
    nap 0.1
done

for run in "${runs[@]}"; do
    if [ -z "${ended[$run]:-}" ]; then
        flaw "$run: still running 90 s after it started"
        continue
    fi
    after_answer=$(elapsed "${answered[$run]}" "${ended[$run]}")
    latest=$(late_bound "${answered[$run]}")
    echo "$run: exit code ${code[$run]}, ended ${after_answer} s after the answer (at the latest $latest s);" \
        "${black[$run]} of ${shots[$run]} screenshots black"
    [ "${code[$run]}" = 0 ] || flaw "$run: exit code ${code[$run]}"
    # A few hundredths for the two clocks' granularity.
    near "$after_answer" "$VESKO_SHOW_END" 0.05 1000 || flaw "$run: ended before the show was over"
    between "$after_answer" 0 "$latest" || flaw "$run: ended late"
    [ "${shots[$run]}" -ge 5 ] || flaw "$run: only ${shots[$run]} screenshots"
    [ "${black[$run]}" = 0 ] || flaw "$run: black screenshots"
done
finish
