#!/usr/bin/env bash
# Two shows under Wine, left alone after No to the start-up question, side by side on one
# display: one with its music, one whose data folder has no zik.mp3. Both must draw all
# along (screenshots through the show are not black), show no message box, and end by
# themselves with exit code 0 when the schedule is over: 62.203 s after the music starts,
# which is after the answer, and at most a few seconds after it.
# Usage: test_show_runs.sh vesko.exe WINE_DIR
set -euo pipefail
exe=$(realpath "$1")
WINE_DIR=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine.sh"

readonly SHOW_SECONDS=62.203
# Opening the window, loading the pictures and opening the music come before the schedule
# starts: measured 0.6 s for one show under Wine here, up to 3 s for two on a busy machine.
readonly STARTUP_ALLOWANCE=6

runs=(with_music without_music)
for run in "${runs[@]}"; do
    rm -rf "${WINE_DIR:?}/$run"
    mkdir -p "$WINE_DIR/$run"
    cp "$exe" "$WINE_DIR/$run/vesko.exe"
    cp -r "$WINE_DIR/data" "$WINE_DIR/$run/data"
done
rm "$WINE_DIR/without_music/data/zik.mp3"

start_display 1700x700
declare -A pid answered window ended code
seen=()
x=0
for run in "${runs[@]}"; do
    (cd "$WINE_DIR/$run" && exec timeout 150 wine vesko.exe) >"$WINE_DIR/$run.log" 2>&1 &
    pid[$run]=$!
    started_pids+=("${pid[$run]}")
    box=$(wait_window vesko.exe "$CAPTION_QUESTION" 30) || fail "$run: no start-up question"
    # Taken before the key goes down: the show cannot start earlier.
    answered[$run]=$(now_ms)
    answer_no "$box"
    window[$run]=$(wait_window vesko.exe "$CAPTION_WINDOW" 30 "${seen[@]}") || fail "$run: no window"
    seen+=("${window[$run]}")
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
            ended[$run]=$(now_ms)
            code[$run]=0
            wait "${pid[$run]}" || code[$run]=$?
        fi
    done
    [ "$running" = 1 ] || break
    if [ "$SECONDS" -ge "$next_shot" ]; then
        check_no_message_box vesko.exe
        for run in "${runs[@]}"; do
            [ -n "${ended[$run]:-}" ] && continue
            # The last seconds are left out: the window may be closing.
            elapsed=$(($(now_ms) - ${answered[$run]}))
            [ "$elapsed" -gt 58000 ] && continue
            shots[$run]=$((shots[$run] + 1))
            window_not_black "${window[$run]}" || black[$run]=$((black[$run] + 1))
        done
        next_shot=$((SECONDS + 6))
    fi
    sleep 0.1
done

status=0
for run in "${runs[@]}"; do
    if [ -z "${ended[$run]:-}" ]; then
        echo "FAILED: $run: still running 90 s after it started"
        status=1
        continue
    fi
    after_answer=$(awk -v a="${answered[$run]}" -v e="${ended[$run]}" 'BEGIN { printf "%.2f", (e - a) / 1000 }')
    echo "$run: exit code ${code[$run]}, ended ${after_answer} s after the answer;" \
        "${black[$run]} of ${shots[$run]} screenshots black"
    [ "${code[$run]}" = 0 ] || { echo "FAILED: $run: exit code ${code[$run]}"; status=1; }
    # A few hundredths for the two clocks' granularity.
    awk -v a="$after_answer" -v s="$SHOW_SECONDS" 'BEGIN { exit !(a >= s - 0.05) }' ||
        { echo "FAILED: $run: ended before the show was over"; status=1; }
    awk -v a="$after_answer" -v s="$SHOW_SECONDS" -v l="$STARTUP_ALLOWANCE" 'BEGIN { exit !(a <= s + l) }' ||
        { echo "FAILED: $run: ended late"; status=1; }
    [ "${shots[$run]}" -ge 5 ] || { echo "FAILED: $run: only ${shots[$run]} screenshots"; status=1; }
    [ "${black[$run]}" = 0 ] || { echo "FAILED: $run: black screenshots"; status=1; }
done
exit $status
