# Under an X server the capture draws in a real window and keeps the same frames as offscreen.
source "$(dirname "$0")/lib.sh"
start_xvfb 1024x768

times=0.5,25,45
start_program "$WORK" "$CAPTURE" --frames x --at $times
window=""
while kill -0 "$PROGRAM_PID" 2>/dev/null; do
    # Its size from the same look that finds it: the window goes when the capture ends.
    window=$(list_windows | TITLE=$VESKO_WINDOW_TITLE awk -F'\t' '$2 == ENVIRON["TITLE"]' | tail -n 1)
    [ -n "$window" ] && break
    sleep 0.2
done
wait_exit 600
[ "$EXIT_CODE" = 0 ] || fail "capture under X failed: $(cat "$PROGRAM_ERR")"
[ -n "$window" ] || fail "no program window appeared on the X server"
grep -q "drawing offscreen" "$PROGRAM_ERR" && fail "it drew offscreen although an X server was there"
geometry=$(cut -f4 <<<"$window")
[ "${geometry%%+*}" = 800x600 ] || fail "the window is not 800x600: $window"

unset DISPLAY
"$CAPTURE" --frames off --at $times 2>off.log || fail "offscreen capture failed: $(cat off.log)"
for file in off/*.png; do
    # X and the offscreen driver may round a few depth tests differently, nothing more.
    differing=$(compare -metric AE "x/${file#off/}" "$file" null: 2>&1 || true)
    [ "${differing%%.*}" -le 480 ] || fail "${file#off/}: $differing of 480000 pixels differ between X and offscreen"
done
finish "window seen, frames match offscreen"
