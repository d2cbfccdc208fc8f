# Answer No at the start: an 800x600 window at (0, 0) with the show's title, the music really
# playing (SDL's disk driver writes what it plays), and Escape ending the show at once with 0.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_start_xvfb 1024x768
e2e_make_data 10

sound="$E2E_WORK/sound.raw"
e2e_start_vesko SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$sound"
e2e_answer_start Escape
window=$(e2e_wait_window "$E2E_TITLE" 20)
e2e_expect_geometry "$window" 0 0 800 600
e2e_expect_no_window "$E2E_FALLBACK" 0.5

sleep 3
[ -s "$sound" ] || e2e_fail "nothing was written to the sound device"
# Signed 16-bit samples: the loudest one must be well above silence.
peak=$(od -An -v -t d2 -w2 "$sound" | awk '{ v = $1 < 0 ? -$1 : $1; if (v > m) m = v } END { print m + 0 }')
e2e_log "sound written: $(stat -c %s "$sound") bytes, peak sample $peak"
[ "$peak" -gt 1000 ] || e2e_fail "the music is silent (peak sample $peak)"

xdotool windowfocus "$window"
sleep 0.1
pressed=$(e2e_now)
xdotool key Escape
e2e_wait_exit 10
took=$(e2e_elapsed "$pressed" "$VESKO_ENDED")
e2e_log "ended $took s after Escape"
e2e_expect_exit 0
e2e_between "$took" 0 1 || e2e_fail "Escape took $took s to end the show"
echo PASS
