# Minimised during the show, under a window manager, on a machine with no sound device: no
# frame is drawn while the window is minimised, Escape pressed then ends nothing, the show
# jumps ahead to the music's time on restore, and it still ends by itself on time, silently,
# with exit code 0. vesko-probe (the real program) writes down each frame it finishes.
source "$(dirname "$0")/../support/harness.sh"
takes vesko:program probe:program build:build -- "$@"
need openbox openbox
start_xvfb 1024x768
# A window manager (minimising needs one), ready when it has announced itself on the root window.
openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
wm=$!
started $wm
deadline=$(deadline_in 10)
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    kill -0 $wm 2>/dev/null || fail "openbox ended: $(cat "$WORK/openbox.log")"
    before "$deadline" || fail "openbox did not start"
    sleep 0.05
done
make_data "$WORK/show"

log="$WORK/probe.log"
start_program "$WORK/show" SDL_AUDIODRIVER=alsa AUDIODEV=vesko-no-such-device "$PROBE" "$log"
window=$(wait_window "$VESKO_WINDOW_TITLE" 20)
# Well into the second scene: 5 s on.
wait_line "$log" ' frame ([5-9]|[1-9][0-9])\.' 30 >/dev/null

xdotool windowminimize "$window"
minimised=$(wait_line "$log" ' active 0$' 10 | cut -d' ' -f1)
log "minimised"
sleep 1
# What a person would try: Escape to whatever has the keyboard now, and sent to the window.
xdotool key Escape
xdotool key --window "$window" Escape
sleep 5
# Through the window manager, as a taskbar does; should it not oblige, map the window again.
xdotool windowactivate "$window" 2>/dev/null || true
restored=$(wait_line "$log" ' active 1$' 5 "$minimised" 2>/dev/null | cut -d' ' -f1 || true)
if [ -z "$restored" ]; then
    log "the window manager did not restore the window: mapping it"
    xdotool windowmap "$window"
    restored=$(wait_line "$log" ' active 1$' 10 "$minimised" | cut -d' ' -f1)
fi
log "restored after $(elapsed "$minimised" "$restored") s"

# The music's start on the wall clock: each frame's wall time less its show time (the probe
# reads both clocks together). The show may end up to a second after its last scene, plus what
# a busy machine kept it waiting for a CPU over its last second.
music=$(awk '$2 == "frame" { printf "%d", $1 - $3 * 1e6; exit }' "$log")
waits_at $((music + $(show_end_us -1)))
wait_exit 90
starved=$(starved_since "$WAITS")
log "the program, the X server and this script waited $starved s for a CPU over the show's last second"
expect_exit 0
[ "$(tail -n 1 "$log" | cut -d' ' -f2-)" = "end 0" ] || fail "the log does not end with \"end 0\""
grep -q ' message ' "$log" && fail "a message box was shown: $(grep ' message ' "$log")"

# The music's start on the wall clock, from the frames before the window was minimised: each
# frame's show time is its wall time minus that start, give or take a frame.
awk -v minimised="$minimised" -v restored="$restored" -v end="$VESKO_SHOW_END" -v scenes="${#VESKO_SCENE_STARTS[@]}" \
    -v starved="$starved" '
    $2 == "frame" { frames++ }
    $2 == "frame" && $1 < minimised { start = $1 / 1e6 - $3; before++; lastBefore = $3 }
    $2 == "frame" && $1 > minimised && $1 < restored { during++ }
    $2 == "frame" && $1 >= restored && !after { after = 1; firstAfter = $3; firstAfterWall = $1 / 1e6 }
    $2 == "frame" { last = $3; lastScene = $4 }
    $2 == "escape" && $3 == 1 && $1 > minimised && $1 < restored { escapeSeen = 1 }
    $2 == "end" { ended = $1 / 1e6 }
    END {
        printf "frames: %d before minimising (last at %.3f s), %d while minimised, the first after at %.3f s\n",
            before, lastBefore, during, firstAfter
        printf "Escape %s while minimised\n", escapeSeen ? "reached the program" : "did not reach the program"
        printf "music start to end: %.3f s; last frame at %.3f s in scene %d\n", ended - start, last, lastScene
        fail = 0
        if (during > 0) { print "FAIL: frames were drawn while minimised"; fail = 1 }
        gap = firstAfterWall - start - firstAfter
        if (gap < -0.25 || gap > 0.25) { printf "FAIL: the first frame after restoring is %.3f s off the music\n", gap; fail = 1 }
        if (firstAfter - lastBefore < 5) { print "FAIL: the show did not jump ahead on restore"; fail = 1 }
        if (last <= end || lastScene != scenes - 1) { print "FAIL: the last frame is not past the end of the last scene"; fail = 1 }
        if (ended - start < end - 0.01 || ended - start > end + 1 + starved) { print "FAIL: the show did not end when its last scene did"; fail = 1 }
        exit fail
    }' "$log" || fail "see above; the log is $(wc -l <"$log") lines"
finish
