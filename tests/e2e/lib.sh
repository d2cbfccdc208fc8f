# Helpers shared by the end-to-end scripts: a private X server, the program started from a
# folder holding data/, its windows found and its keys pressed as a person would, and bounded
# waits. Source it, then call e2e_init with the script's two arguments (path to vesko, build dir).
#
# Every wait is bounded; whatever a script started (Xvfb, vesko) is stopped by its own id when
# the script ends, however it ends.

set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"

E2E_TITLE="kwo -=vesko=- demo"
E2E_QUESTION="le vesko existe aussi en demo :)"
E2E_FALLBACK="Tovo GL"
E2E_MISSING_PICTURE="VodOdo"  # the caption of the box for a picture file that is not there
E2E_PICTURES=(part1 part2back part3back part3revival part4line part6greets part6credits
    vipcard0 vipcard1 vipcard2 vipcard3 vipcard4 vipcard5 vipcard6 vipcard7 vipcard8)

XVFB_PID=""
VESKO_PID=""
VESKO_EXIT=""
VESKO_ENDED=""

e2e_log() { echo "[$(date +%H:%M:%S.%N | cut -c1-12)] $*"; }

e2e_fail() {
    echo "FAIL: $*" >&2
    if [ -n "${DISPLAY:-}" ]; then
        echo "--- windows on $DISPLAY:" >&2
        xwininfo -root -tree 2>/dev/null | grep -E '^\s+0x' >&2 || true
    fi
    if [ -n "${E2E_WORK:-}" ] && [ -s "$E2E_WORK/vesko.err" ]; then
        echo "--- vesko's standard error:" >&2
        cat "$E2E_WORK/vesko.err" >&2
    fi
    exit 1
}

e2e_cleanup() {
    set +e
    if [ -n "$VESKO_PID" ] && kill -0 "$VESKO_PID" 2>/dev/null; then
        # A program waiting on a message box cannot act on a termination request.
        kill "$VESKO_PID" 2>/dev/null
        local tries=0
        while kill -0 "$VESKO_PID" 2>/dev/null && [ $tries -lt 30 ]; do
            sleep 0.1
            tries=$((tries + 1))
        done
        kill -KILL "$VESKO_PID" 2>/dev/null
        wait "$VESKO_PID" 2>/dev/null
    fi
    if [ -n "$XVFB_PID" ] && kill -0 "$XVFB_PID" 2>/dev/null; then
        kill "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
    fi
    [ -n "${E2E_WORK:-}" ] && rm -rf "$E2E_WORK"
    return 0
}

# e2e_init <path-to-vesko> <build-dir>
e2e_init() {
    [ $# -eq 2 ] || e2e_fail "usage: bash $0 <path-to-vesko> <build-dir>"
    VESKO="$(realpath "$1")"
    BUILD_DIR="$(realpath "$2")"
    [ -x "$VESKO" ] || e2e_fail "no program at $1"
    local tool
    for tool in Xvfb:xvfb xdotool:xdotool xwininfo:x11-utils; do
        command -v "${tool%%:*}" >/dev/null || e2e_fail "${tool%%:*} is not installed (Debian: ${tool#*:})"
    done
    E2E_WORK="$(mktemp -d /tmp/vesko-e2e.XXXXXX)"
    trap e2e_cleanup EXIT
    trap 'exit 1' INT TERM
}

# Times are whole microseconds since the epoch, read from bash's own clock: the waits poll
# often, and starting a program for every look would blur what they measure on a busy machine.

# e2e_now: the time now.
e2e_now() { echo "${EPOCHREALTIME/[.,]/}"; }

# e2e_us <seconds>: the seconds, which may have a fraction, in microseconds.
e2e_us() { awk -v s="$1" 'BEGIN { printf "%d", s * 1000000 }'; }

# e2e_seconds <microseconds>: in seconds, three decimals.
e2e_seconds() { printf '%d.%03d' $(($1 / 1000000)) $((($1 % 1000000) / 1000)); }

# e2e_elapsed <since> [<until>]: seconds from one time to another (or to now), three decimals.
e2e_elapsed() { e2e_seconds $((${2:-${EPOCHREALTIME/[.,]/}} - $1)); }

# e2e_before <deadline>: true while the time now is before the deadline.
e2e_before() { [ "${EPOCHREALTIME/[.,]/}" -lt "$1" ]; }

# e2e_between <value> <low> <high>: true when low <= value <= high.
e2e_between() { awk -v v="$1" -v l="$2" -v h="$3" 'BEGIN { exit !(v >= l && v <= h) }'; }

# e2e_start_xvfb <width>x<height> [Xvfb options...]: a screen of its own, with any extra options
# (for example "-extension GLX"); exports DISPLAY.
e2e_start_xvfb() {
    local size="$1"
    shift
    xvfb_start "$E2E_WORK/xvfb.log" "$size" "$@" || e2e_fail "could not start Xvfb: $(cat "$E2E_WORK/xvfb.log")"
    XVFB_PID=$XVFB_STARTED_PID
    export DISPLAY=$XVFB_DISPLAY
    e2e_log "Xvfb $size $* on $DISPLAY"
}

# e2e_make_data [<seconds of sound>]: sets RUN_DIR to a folder holding data/. The build's
# generated data when it is all there; otherwise a folder made here: a tone encoded with lame
# and a small grey picture under every name the show loads.
e2e_make_data() {
    local seconds="${1:-10}"
    local complete=1 name
    [ -f "$BUILD_DIR/data/zik.mp3" ] || complete=0
    for name in "${E2E_PICTURES[@]}"; do
        [ -f "$BUILD_DIR/data/$name.bmp" ] || complete=0
    done
    if [ $complete -eq 1 ]; then
        RUN_DIR="$BUILD_DIR"
        e2e_log "playing the build's data in $RUN_DIR/data"
        return 0
    fi
    RUN_DIR="$E2E_WORK/run"
    mkdir -p "$RUN_DIR/data"
    ffmpeg -hide_banner -loglevel error -f lavfi -i "sine=frequency=440:sample_rate=44100:duration=$seconds" \
        -ac 2 -y "$E2E_WORK/tone.wav" || e2e_fail "could not make a tone"
    lame --quiet "$E2E_WORK/tone.wav" "$RUN_DIR/data/zik.mp3" || e2e_fail "lame could not encode the tone"
    for name in "${E2E_PICTURES[@]}"; do
        convert -size 64x64 xc:'#808080' "BMP3:$RUN_DIR/data/$name.bmp" || e2e_fail "could not make $name.bmp"
    done
    e2e_log "playing a ${seconds} s tone and grey pictures from $RUN_DIR/data"
}

# e2e_make_no_data: sets RUN_DIR to a folder whose data/ is empty, where every picture brings a
# box. (From a folder without data/ the program would play the data beside itself.)
e2e_make_no_data() {
    RUN_DIR="$E2E_WORK/no-data"
    mkdir -p "$RUN_DIR/data"
}

# e2e_stop_xvfb: ends the X server at once, as a crash or a dropped session would.
e2e_stop_xvfb() {
    kill -KILL "$XVFB_PID"
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
    e2e_log "X server $DISPLAY killed"
}

# e2e_start_vesko [VAR=value ...]: starts the program in RUN_DIR with the given environment.
e2e_start_vesko() {
    (cd "$RUN_DIR" && exec env SDL_AUDIODRIVER=dummy "$@" "$VESKO") >"$E2E_WORK/vesko.out" 2>"$E2E_WORK/vesko.err" &
    VESKO_PID=$!
    VESKO_EXIT=""
    e2e_log "vesko started (pid $VESKO_PID)"
}

# e2e_find_window <title>: the id of the top-level window with exactly this title, or nothing.
e2e_find_window() {
    xwininfo -root -tree 2>/dev/null | grep -F "\"$1\": (" | awk '{ print $1 }' | head -n 1 || true
}

# e2e_wait_window <title> <timeout seconds> [<id to ignore>]: prints the id of the window once it
# shows (a window with another id than the one to ignore); fails after the timeout.
e2e_wait_window() {
    local title="$1" timeout="$2" old="${3:-}" deadline id
    deadline=$(($(e2e_now) + $(e2e_us "$timeout")))
    while e2e_before "$deadline"; do
        id=$(e2e_find_window "$title")
        if [ -n "$id" ] && [ "$id" != "$old" ]; then
            echo "$id"
            return 0
        fi
        if [ -n "$VESKO_PID" ] && ! kill -0 "$VESKO_PID" 2>/dev/null; then
            e2e_fail "vesko ended while waiting for the window \"$title\""
        fi
        sleep 0.05
    done
    e2e_fail "no window \"$title\" within $timeout s"
}

# e2e_expect_no_window <title> <seconds>: fails if such a window shows within the time.
e2e_expect_no_window() {
    local deadline
    deadline=$(($(e2e_now) + $(e2e_us "$2")))
    while e2e_before "$deadline"; do
        [ -z "$(e2e_find_window "$1")" ] || e2e_fail "unexpected window \"$1\""
        sleep 0.1
    done
}

# e2e_geometry <id>: "x y width height" of a window, from xwininfo.
e2e_geometry() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X:/ { x = $4 }
        /Absolute upper-left Y:/ { y = $4 }
        /^ +Width:/ { w = $2 }
        /^ +Height:/ { h = $2 }
        END { print x, y, w, h }'
}

# e2e_expect_geometry <id> <x> <y> <width> <height>
e2e_expect_geometry() {
    local actual
    actual=$(e2e_geometry "$1")
    [ "$actual" = "$2 $3 $4 $5" ] || e2e_fail "window $1 is at x y w h = $actual, not $2 $3 $4 $5"
}

# e2e_key <id> <key>: gives the window the keyboard and presses the key, as a person would.
e2e_key() {
    xdotool windowfocus "$1" || e2e_fail "could not focus window $1"
    sleep 0.1
    xdotool key "$2" || e2e_fail "could not press $2"
    e2e_log "pressed $2 in window $1"
}

# e2e_wait_exit <timeout seconds>: waits for vesko to end; sets VESKO_EXIT and VESKO_ENDED (the
# time it was seen gone); fails after the timeout.
e2e_wait_exit() {
    local deadline
    deadline=$(($(e2e_now) + $(e2e_us "$1")))
    while kill -0 "$VESKO_PID" 2>/dev/null; do
        e2e_before "$deadline" || e2e_fail "vesko still running after $1 s"
        sleep 0.01
    done
    VESKO_ENDED=${EPOCHREALTIME/[.,]/}
    VESKO_EXIT=0
    wait "$VESKO_PID" || VESKO_EXIT=$?
    VESKO_PID=""
    e2e_log "vesko ended with exit code $VESKO_EXIT"
}

# e2e_expect_exit <code>
e2e_expect_exit() {
    [ "$VESKO_EXIT" = "$1" ] || e2e_fail "exit code $VESKO_EXIT, expected $1"
}

# e2e_answer_start <key>: answers the start-up question with Escape (No: windowed) or Return
# (Yes: full screen).
e2e_answer_start() {
    local question
    question=$(e2e_wait_window "$E2E_QUESTION" 20)
    e2e_key "$question" "$1"
}
