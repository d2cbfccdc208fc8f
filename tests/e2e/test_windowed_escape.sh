# Answer No at the start: an 800x600 window at (0, 0) with the show's title, the music really
# playing (SDL's disk driver writes what it plays), and Escape ending the show at once with 0:
# within a second, and what a busy machine kept it waiting for a CPU.
source "$(dirname "$0")/../support/harness.sh"
takes vesko:program build:build -- "$@"
start_xvfb 1024x768
make_data "$WORK/show"

sound="$WORK/sound.raw"
start_program "$WORK/show" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$sound" "$VESKO"
answer_start Escape
window=$(wait_window "$VESKO_WINDOW_TITLE" 20)
expect_geometry "$window" 0 0 800 600
expect_no_window "$VESKO_FALLBACK_CAPTION" 0.5

sleep 3
[ -s "$sound" ] || fail "nothing was written to the sound device"
peak=$(sound_peak "$sound")
log "sound written: $(stat -c %s "$sound") bytes, peak sample $peak"
[ "$peak" -gt 1000 ] || fail "the music is silent (peak sample $peak)"

press_key "$window" Escape
wait_exit_within 1 "$KEY_PRESSED_AT" "$KEY_PRESSED_WAITS" Escape
expect_exit 0
finish
