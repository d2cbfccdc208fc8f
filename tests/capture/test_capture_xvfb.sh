# Under an X server the capture draws in a real window and keeps the same frames as offscreen.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
make_fixture "$WORK"

source "$(dirname "$0")/../support/xvfb.sh"
xvfb_start "$WORK/xvfb.log" 1024x768 || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
xvfb=$XVFB_STARTED_PID
display=$XVFB_DISPLAY
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$WORK"' EXIT

times=0.5,25,45
DISPLAY=$display "$CAPTURE" --frames x --at $times 2>x.log &
capture=$!
window=""
while kill -0 $capture 2>/dev/null; do
    window=$(DISPLAY=$display xwininfo -root -tree 2>/dev/null | grep '"kwo -=vesko=- demo"' || true)
    [ -n "$window" ] && break
    sleep 0.2
done
wait $capture || fail "capture under X failed: $(cat x.log)"
[ -n "$window" ] || fail "no program window appeared on the X server"
grep -q "drawing offscreen" x.log && fail "it drew offscreen although an X server was there"
echo "$window" | grep -q "800x600" || fail "the window is not 800x600: $window"

"$CAPTURE" --frames off --at $times 2>off.log || fail "offscreen capture failed: $(cat off.log)"
for file in off/*.png; do
    # X and the offscreen driver may round a few depth tests differently, nothing more.
    differing=$(compare -metric AE "x/${file#off/}" "$file" null: 2>&1 || true)
    [ "${differing%%.*}" -le 480 ] || fail "${file#off/}: $differing of 480000 pixels differ between X and offscreen"
done
echo "xvfb: window seen, frames match offscreen"
