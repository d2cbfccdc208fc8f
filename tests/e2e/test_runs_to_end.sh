# Left alone, the show ends by itself when its last scene ends, 62.203 s after the music
# started, with exit code 0. The sound device opens just before the music starts, and SDL's
# disk driver creates its file as it opens: the show is timed from the moment the file appears.
# (The length of sound written is no measure: the disk driver falls behind the clock.)
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_start_xvfb 1024x768
e2e_make_data 70

sound="$E2E_WORK/sound.raw"
e2e_start_vesko SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$sound"
e2e_answer_start Escape
e2e_wait_window "$E2E_TITLE" 20 >/dev/null
shown=$(e2e_now)
deadline=$((shown + 20000000))
while [ ! -e "$sound" ]; do
    e2e_before "$deadline" || e2e_fail "the sound device was not opened"
    sleep 0.01
done
opened=$(e2e_now)
e2e_log "sound opened $(e2e_elapsed "$shown" "$opened") s after the window showed"
e2e_wait_exit 90
took=$(e2e_elapsed "$opened" "$VESKO_ENDED")
e2e_log "ended by itself $took s after the sound opened"
e2e_expect_exit 0
e2e_between "$took" 61.9 63.2 || e2e_fail "the show lasted $took s, not about 62.2 s"
echo PASS
