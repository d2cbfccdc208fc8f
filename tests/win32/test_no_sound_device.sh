#!/usr/bin/env bash
# The Windows program on a machine with no sound device: a fresh Wine prefix whose HOME has
# no ALSA configuration, on a machine without a sound card. First sound_check shows that the
# sound calls really find no device there; then the show, left alone after No, must draw,
# show no message box, and end by itself with exit code 0 when its schedule is over, when its
# last scene ends after the answer give or take its start-up.
# Usage: test_no_sound_device.sh vesko.exe sound_check.exe HOST_BUILD_DIR
source "$(dirname "$0")/../support/harness.sh"
source "$(dirname "$0")/wine.sh"
takes exe:file sound_check:file build:build -- "$@"
# Everything of this test lives in its own work folder, its Wine prefix too.
wine_use "$WORK/wine"
start_xvfb 1024x768
make_prefix

make_data "$WORK/show"
cp "$EXE" "$WORK/show/vesko.exe"
cp "$SOUND_CHECK" "$WORK/show/sound_check.exe"
cd "$WORK/show"
timeout 60 wine sound_check.exe no-device "$VESKO_SOUNDTRACK" || fail "a sound device was found after all"

start_show "$WORK/show" vesko.exe
shots=0
black=0
# From the second scene on: the first uncovers its picture from black.
next_shot=$((SECONDS + 4))
deadline=$((SECONDS + 90))
while kill -0 "$PROGRAM_PID" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
    # A screenshot every five seconds; the last seconds are left out, the window may be closing.
    if [ "$SECONDS" -ge "$next_shot" ] && between "$(elapsed "$ANSWERED_AT")" 0 58; then
        check_no_message_box
        shots=$((shots + 1))
        window_drawn "$SHOW_WINDOW" || black=$((black + 1))
        next_shot=$((SECONDS + 5))
    fi
    count_waits
    watch_show "$ANSWERED_AT"
    nap 0.1
done
wait_exit 1
after=$(elapsed "$ANSWERED_AT" "$ENDED_AT")
latest=$(late_bound "$ANSWERED_AT")
echo "no sound device: exit code $EXIT_CODE, ended $after s after the answer (at the latest $latest s);" \
    "$black of $shots screenshots black"
expect_exit 0
# Started after the answer, it cannot end before the schedule (a few hundredths for the two
# clocks' granularity), nor much after it (late_bound).
near "$after" "$VESKO_SHOW_END" 0.05 1000 || fail "ended $after s after the answer, before the show was over"
between "$after" 0 "$latest" || fail "ended $after s after the answer, later than $latest s"
[ "$shots" -ge 5 ] || fail "only $shots screenshots"
[ "$black" = 0 ] || fail "black screenshots"
finish
