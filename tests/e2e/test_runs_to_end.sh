# Left alone, the show ends by itself when its last scene ends, with exit code 0. The sound
# device opens just before the music starts, and SDL's disk driver creates its file as it opens:
# the show is timed from the moment the file was made. (The length of sound written is no
# measure: the disk driver falls behind the clock.) It may end up to a second late, plus what a
# busy machine kept it waiting for a CPU over its last second: the show's clock is the music's,
# so only the last frame and the way out can be held up.
source "$(dirname "$0")/../support/harness.sh"
takes vesko:program build:build -- "$@"
start_xvfb 1024x768
make_data "$WORK/show"

sound="$WORK/sound.raw"
start_program "$WORK/show" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$sound" "$VESKO"
answer_start Escape
wait_window "$VESKO_WINDOW_TITLE" 20 >/dev/null
deadline=$(deadline_in 20)
while [ ! -e "$sound" ]; do
    before "$deadline" || fail "the sound device was not opened"
    sleep 0.01
done
opened=$(born_at "$sound")
wait_show_end "$opened"
expect_exit 0
finish
