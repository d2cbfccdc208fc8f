#!/usr/bin/env bash
# The Windows program on a machine with no sound device: a fresh Wine prefix whose HOME has
# no ALSA configuration, on a machine without a sound card. First sound_check shows that the
# sound calls really find no device there; then the show, left alone after No, must draw,
# show no message box, and end by itself with exit code 0 when its schedule is over, 62.203 s
# after the answer give or take its start-up.
# Usage: test_no_sound_device.sh vesko.exe sound_check.exe WINE_DIR
set -euo pipefail
exe=$(realpath "$1")
sound_check=$(realpath "$2")
shared=$(realpath -m "$3")
here=$(cd "$(dirname "$0")" && pwd)
[ -d "$shared/data" ] || { echo "no data in $shared: run win32.setup first" >&2; exit 1; }

# Everything of this test lives here, under the shared folder that win32.setup clears.
WINE_DIR=$shared/no-sound-device
rm -rf "$WINE_DIR"
mkdir -p "$WINE_DIR/home" "$WINE_DIR/show"
source "$here/wine.sh"

start_display
make_prefix

cp "$exe" "$WINE_DIR/show/vesko.exe"
cp "$sound_check" "$WINE_DIR/show/sound_check.exe"
cp -r "$shared/data" "$WINE_DIR/show/data"
cd "$WINE_DIR/show"
timeout 60 wine sound_check.exe no-device data/zik.mp3 || fail "a sound device was found after all"

timeout 150 wine vesko.exe >"$WINE_DIR/wine.log" 2>&1 &
pid=$!
started_pids+=("$pid")
box=$(wait_window vesko.exe "$CAPTION_QUESTION" 30) || fail "no start-up question"
answered=$(now_ms)
answer_no "$box"
window=$(wait_window vesko.exe "$CAPTION_WINDOW" 30) || fail "no window after answering No"

shots=0
black=0
# From the second scene on: the first uncovers its picture from black.
next_shot=$((SECONDS + 4))
deadline=$((SECONDS + 90))
while kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
    # A screenshot every five seconds; the last seconds are left out, the window may be closing.
    if [ "$SECONDS" -ge "$next_shot" ] && [ $(($(now_ms) - answered)) -lt 58000 ]; then
        check_no_message_box vesko.exe
        shots=$((shots + 1))
        window_not_black "$window" || black=$((black + 1))
        next_shot=$((SECONDS + 5))
    fi
    sleep 0.1
done
ended=$(now_ms)
wait_exit "$pid" 1
after=$(awk -v a="$answered" -v e="$ended" 'BEGIN { printf "%.2f", (e - a) / 1000 }')
echo "no sound device: exit code $exit_code, ended $after s after the answer; $black of $shots screenshots black"
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
# Started after the answer, it cannot end before the schedule; six seconds allow for start-up
# on a busy machine, as for the shows with sound.
awk -v a="$after" 'BEGIN { exit !(a >= 62.15 && a <= 62.203 + 6) }' || fail "ended $after s after the answer"
[ "$shots" -ge 5 ] || fail "only $shots screenshots"
[ "$black" = 0 ] || fail "black screenshots"
echo PASS
