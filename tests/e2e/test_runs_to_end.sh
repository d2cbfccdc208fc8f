# Left alone, the show ends by itself when its last scene ends, with exit code 0. The sound
# device opens just before the music starts, and SDL's disk driver creates its file as it opens:
# the show is timed from the moment the file appears. (The length of sound written is no
# measure: the disk driver falls behind the clock.)
source "$(dirname "$0")/../support/harness.sh"
takes vesko:program build:build -- "$@"
start_xvfb 1024x768
make_data "$WORK/show"

sound="$WORK/sound.raw"
start_program "$WORK/show" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$sound" "$VESKO"
answer_start Escape
wait_window "$VESKO_WINDOW_TITLE" 20 >/dev/null
shown=$(now)
deadline=$(deadline_in 20)
while [ ! -e "$sound" ]; do
    before "$deadline" || fail "the sound device was not opened"
    sleep 0.01
done
opened=$(now)
log "sound opened $(elapsed "$shown" "$opened") s after the window showed"
wait_exit 90
took=$(elapsed "$opened" "$ENDED_AT")
log "ended by itself $took s after the sound opened (the last scene ends at $VESKO_SHOW_END s)"
expect_exit 0
near "$took" "$VESKO_SHOW_END" 0.3 1 || fail "the show lasted $took s, not about $VESKO_SHOW_END s"
finish
