# Minimised during the show, under a window manager, on a machine with no sound device: no
# frame is drawn while the window is minimised, Escape pressed then ends nothing, the show
# jumps ahead to the music's time on restore, and it still ends by itself on time, silently,
# with exit code 0. vesko-probe (the real program) writes down each frame it finishes.
source "$(dirname "$0")/lib.sh"
faults_init "$@"
e2e_start_xvfb 1024x768
faults_start_wm
e2e_make_data

log="$E2E_WORK/probe.log"
faults_start_probe "$log" SDL_AUDIODRIVER=alsa AUDIODEV=vesko-no-such-device
window=$(e2e_wait_window "$E2E_TITLE" 20)
# Well into the sphere scene (from 2.962 s).
faults_wait_line "$log" ' frame ([5-9]|[1-9][0-9])\.' 30 >/dev/null

xdotool windowminimize "$window"
minimised=$(faults_wait_line "$log" ' active 0$' 10 | cut -d' ' -f1)
e2e_log "minimised"
sleep 1
# What a person would try: Escape to whatever has the keyboard now, and sent to the window.
xdotool key Escape
xdotool key --window "$window" Escape
sleep 5
# Through the window manager, as a taskbar does; should it not oblige, map the window again.
xdotool windowactivate "$window" 2>/dev/null || true
restored=$(faults_wait_line "$log" ' active 1$' 5 "$minimised" 2>/dev/null | cut -d' ' -f1 || true)
if [ -z "$restored" ]; then
    e2e_log "the window manager did not restore the window: mapping it"
    xdotool windowmap "$window"
    restored=$(faults_wait_line "$log" ' active 1$' 10 "$minimised" | cut -d' ' -f1)
fi
e2e_log "restored after $(e2e_elapsed "$minimised" "$restored") s"

e2e_wait_exit 90
e2e_expect_exit 0
[ "$(tail -n 1 "$log" | cut -d' ' -f2-)" = "end 0" ] || e2e_fail "the log does not end with \"end 0\""
grep -q ' message ' "$log" && e2e_fail "a message box was shown: $(grep ' message ' "$log")"

# The music's start on the wall clock, from the frames before the window was minimised: each
# frame's show time is its wall time minus that start, give or take a frame.
awk -v minimised="$minimised" -v restored="$restored" '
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
        if (last <= 62.203 || lastScene != 4) { print "FAIL: the last frame is not past the end of the last scene"; fail = 1 }
        if (ended - start < 62.2 || ended - start > 63.2) { print "FAIL: the show did not end 62.2 s after the music started"; fail = 1 }
        exit fail
    }' "$log" || e2e_fail "see above; the log is $(wc -l <"$log") lines"
echo PASS
