# The one harness of the test and benchmark scripts. Source it first: it sets -euo pipefail and
# gives the script a work folder of its own, WORK. Then:
#   takes NAME:KIND... -- "$@"   the script's arguments (KIND: program, build, file, dir)
#   use_build DIR                BUILD_DIR and the show's facts (show-facts.sh)
#   log, fail, flaw, finish      saying what happens; failing with the display's windows and the
#                                programs' standard error; failures noted, reported at the end
#   started, at_exit, stop       the clean-up registry: whatever the script started is stopped by
#                                its own id, and WORK removed, however the script ends
#   start_xvfb, stop_xvfb        a private X server
#   count_waits, nap, ...        a busy machine: what the program, the X server and the script
#                                waited for a CPU, allowed for in every bound on the wall clock
#   start_program, wait_exit     a program in a folder of its own choosing, and its end
#                                (wait_exit_within: by a moment, allowing for a busy machine)
#   wait_window, press_key, ...  windows found by title and keys pressed as a person would
#   make_data                    a copy of the build's data/, with files left out or damaged
# Every wait is bounded.

set -euo pipefail
# A command that fails where no check catches it ends the script: say which, rather than end
# in silence. (Only in the script's own shell, and only while failures end it.)
set -E
harness_unexpected() {
    [ "$BASHPID" = "$$" ] && [[ $- == *e* ]] || return 0
    echo "FAIL: \"$2\" ended with exit code $1 (${3##*/} line $4)" >&2
}
trap 'harness_unexpected $? "$BASH_COMMAND" "${BASH_SOURCE[0]}" $LINENO' ERR
HARNESS_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
VESKO_ROOT=$(cd "$HARNESS_DIR/../.." && pwd)

# --- Saying what happens -------------------------------------------------------------------

# log <text>: a line on standard error stamped with the time (standard output may be captured).
log() {
    local t=$EPOCHREALTIME
    printf '[%(%H:%M:%S)T.%.3s] %s\n' "${t%[.,]*}" "${t#*[.,]}" "$*" >&2
}

HARNESS_SHOWN=()  # files shown when the script fails: the standard error of what it started
show_on_failure() { HARNESS_SHOWN+=("$1"); }

# fail <text>: ends the script with exit code 1, after what the windows on the display were
# and what the programs it started wrote to standard error.
fail() {
    echo "FAIL: $*" >&2
    if [ -n "${DISPLAY:-}" ] && xwininfo -root >/dev/null 2>&1; then
        echo "--- windows on $DISPLAY:" >&2
        window_tree -root | grep -E '^ +0x[0-9a-f]+ "' >&2 || true
    fi
    local file
    for file in "${HARNESS_SHOWN[@]}"; do
        if [ -s "$file" ]; then
            echo "--- $file (last lines):" >&2
            tail -n 40 "$file" >&2
        fi
    done
    exit 1
}

# flaw <text>: a failed check that does not stop the script: the others still run and report,
# and finish fails.
HARNESS_FLAWS=0
flaw() {
    echo "FAIL: $*" >&2
    HARNESS_FLAWS=$((HARNESS_FLAWS + 1))
}

# finish [<text>]: PASS (and the text), or a failure if any check was a flaw.
finish() {
    [ "$HARNESS_FLAWS" = 0 ] || fail "$HARNESS_FLAWS failed checks (above)"
    echo "PASS${1:+: $1}"
}

# need <command> <Debian package>: fails unless the command is there.
need() { command -v "$1" >/dev/null || fail "$1 is not installed (Debian: $2)"; }

# --- Clean-up ------------------------------------------------------------------------------

HARNESS_PIDS=()     # started processes, stopped last first
HARNESS_AT_EXIT=()  # commands, run last first, after the processes
HARNESS_XVFB=()     # X servers, stopped after everything else: what runs on them may need them to end

started() { HARNESS_PIDS+=("$1"); }
at_exit() { HARNESS_AT_EXIT+=("$(printf '%q ' "$@")"); }

# forget <pid>: a process ended and waited for; its id may be given to another one.
forget() {
    local i
    for i in "${!HARNESS_PIDS[@]}"; do
        [ "${HARNESS_PIDS[i]}" != "$1" ] || unset 'HARNESS_PIDS[i]'
    done
}

# stop <pid> [<signal>]: asks the process to end (TERM unless told), gives it three seconds (a
# program waiting on a message box cannot act on the request), then kills it.
stop() {
    local pid=$1 tries=0
    if kill -0 "$pid" 2>/dev/null; then
        kill -s "${2:-TERM}" "$pid" 2>/dev/null || true
        while kill -0 "$pid" 2>/dev/null && [ $tries -lt 30 ]; do
            sleep 0.1
            tries=$((tries + 1))
        done
        kill -KILL "$pid" 2>/dev/null || true
    fi
    wait "$pid" 2>/dev/null || true
    forget "$pid"
}

harness_cleanup() {
    set +e
    local i pids=("${HARNESS_PIDS[@]}")
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        stop "${pids[i]}"
    done
    for ((i = ${#HARNESS_AT_EXIT[@]} - 1; i >= 0; i--)); do
        eval "${HARNESS_AT_EXIT[i]}"
    done
    for i in "${HARNESS_XVFB[@]}"; do
        stop "$i"
    done
    rm -rf "$WORK"
    return 0
}

WORK=$(mktemp -d "${TMPDIR:-/tmp}/vesko-$(basename "$0" .sh).XXXXXX")
trap harness_cleanup EXIT
trap 'exit 1' INT TERM

# --- Arguments and the build ---------------------------------------------------------------

# takes NAME:KIND... -- "$@": one argument per name, into the variable of that name in capitals;
# a name ending in ? may be left out. KIND: program (must run), build (use_build), file or dir
# (a full path, there or not).
takes() {
    local wanted=() item name kind value usage=""
    while [ "$1" != -- ]; do
        wanted+=("$1")
        usage+=" <${1%%:*}>"
        shift
    done
    shift
    for item in "${wanted[@]}"; do
        name=${item%%:*}
        kind=${item#*:}
        if [ $# -eq 0 ]; then
            [[ $name == *\? ]] && continue
            fail "usage: bash $0$usage"
        fi
        value=$1
        shift
        name=${name%\?}
        case $kind in
            program)
                [ -x "$value" ] || fail "no program at $value"
                printf -v "${name^^}" '%s' "$(realpath "$value")" ;;
            build) use_build "$value" ;;
            file | dir) printf -v "${name^^}" '%s' "$(realpath -m "$value")" ;;
        esac
    done
    [ $# -eq 0 ] || fail "usage: bash $0$usage"
}

# use_build <build folder>: BUILD_DIR, and the show's facts from the show-facts.sh the build
# writes (src/show/ShowFacts.h): its texts, the files it reads, each picture by its part, and
# the scenes' names and times.
use_build() {
    BUILD_DIR=$(realpath "$1")
    [ -f "$BUILD_DIR/show-facts.sh" ] || fail "no $BUILD_DIR/show-facts.sh: cmake --build $BUILD_DIR --target show-facts"
    source "$BUILD_DIR/show-facts.sh"
}

# check_build_data: fails unless the build's data/ holds every file the show reads.
check_build_data() {
    local file
    for file in "$VESKO_SOUNDTRACK" "${VESKO_PICTURES[@]}"; do
        [ -f "$BUILD_DIR/$file" ] || fail "no $BUILD_DIR/$file: cmake --build $BUILD_DIR --target data"
    done
}

# make_data <folder> [--without FILE]... [--damaged FILE]... [--empty]: the folder, holding a
# copy of the build's data/ (FILE as the show names it: data/...). --without leaves the file
# out, --damaged cuts it to its first 100 bytes, --empty leaves data/ with nothing in it.
make_data() {
    local dir=$1
    shift
    check_build_data
    mkdir -p "$dir"
    cp -r "$BUILD_DIR/data" "$dir/"
    while [ $# -gt 0 ]; do
        case $1 in
            --without) rm "$dir/$2"; shift ;;
            --damaged) head -c 100 "$BUILD_DIR/$2" >"$dir/$2"; shift ;;
            --empty) rm -rf "${dir:?}/data" && mkdir "$dir/data" ;;
            *) fail "make_data: what is $1?" ;;
        esac
        shift
    done
}

# --- Time ----------------------------------------------------------------------------------
# Whole microseconds since the epoch, from bash's own clock: the waits poll often, and starting
# a program for every look would blur what they measure on a busy machine.

now() { echo "${EPOCHREALTIME/[.,]/}"; }
# deadline_in <seconds>: the time that many seconds (a fraction allowed) from now.
deadline_in() { echo $(($(now) + $(awk -v s="$1" 'BEGIN { printf "%d", s * 1000000 }'))); }
before() { [ "${EPOCHREALTIME/[.,]/}" -lt "$1" ]; }
# elapsed <since> [<until>]: seconds from one time to another (or to now), three decimals.
elapsed() {
    local us=$((${2:-${EPOCHREALTIME/[.,]/}} - $1))
    printf '%d.%03d' $((us / 1000000)) $(((us % 1000000) / 1000))
}
# between <value> <low> <high>: true when low <= value <= high.
between() { awk -v v="$1" -v l="$2" -v h="$3" 'BEGIN { exit !(v >= l && v <= h) }'; }
# near <value> <target> <below> <above>: true when target - below <= value <= target + above.
near() { awk -v v="$1" -v t="$2" -v b="$3" -v a="$4" 'BEGIN { exit !(v >= t - b && v <= t + a) }'; }

# --- A busy machine ------------------------------------------------------------------------
# A loaded machine makes a program late without it doing anything wrong. The kernel counts, for
# every thread, the time it was ready to run but waited for a CPU (the second field of
# /proc/<pid>/task/<tid>/schedstat, in nanoseconds). A check of time on the wall allows for what
# the program, the X server it draws through and this script were kept waiting over the same
# stretch: on a quiet machine that is a few milliseconds and the bound is what it says; on a
# busy one it grows with what the machine took away, and only with that.
#
#   count_waits                sets WAITS to the nanoseconds of waiting counted so far
#   starved_since <waits>      prints the seconds waited from that count to the last one
#   waits_at <time>            count_waits at that moment (a time as now gives it), or as soon
#                              as the program started last has ended
#   nap <seconds>              sleeps without starting a process (a process started on a busy
#                              machine waits to run, and its waiting is counted nowhere)
# Counts are read whenever wait_exit or wait_exit_within look; a thread that has ended keeps the
# count it was last seen with. (Count in the script's own shell: a count made in a $(...) is
# lost to it.)
declare -A HARNESS_WAITS=()
WAITS=0
WAIT_PIDS=()  # other processes the program works through (a Wine server), counted too
count_waits() {
    local pid file fields key
    for pid in ${PROGRAM_PID:-} ${XVFB_PID:-} $$ "${WAIT_PIDS[@]}"; do
        for file in /proc/"$pid"/task/*/schedstat; do
            [ -r "$file" ] || continue
            read -r -a fields 2>/dev/null <"$file" || continue
            key=${file#/proc/}
            HARNESS_WAITS[${key%/schedstat}]=${fields[1]:-0}
        done
    done
    WAITS=0
    for key in "${!HARNESS_WAITS[@]}"; do
        WAITS=$((WAITS + HARNESS_WAITS[$key]))
    done
}
starved_since() {
    local ns=$((WAITS - $1))
    printf '%d.%03d' $((ns / 1000000000)) $(((ns / 1000000) % 1000))
}
waits_at() {
    while before "$1" && kill -0 "$PROGRAM_PID" 2>/dev/null; do
        count_waits
        nap 0.05
    done
    count_waits
}
# born_at <file>: when the file was made (microseconds since the epoch, as now gives them), from
# the file system, which knows it to the microsecond however late a script looked; the time now
# where the file system does not keep it.
born_at() {
    local born
    born=$(stat -c %.6W "$1" 2>/dev/null || echo 0)
    case $born in
        '' | 0 | 0.* | -*) now ;;
        *) echo "${born/[.,]/}" ;;
    esac
}
exec {HARNESS_NAP_FD}<> <(:)

# show_end_us [<seconds>]: the microseconds from the music's start to the show's end, moved by
# the seconds (negative: before it).
show_end_us() { awk -v e="$VESKO_SHOW_END" -v d="${1:-0}" 'BEGIN { printf "%d", (e + d) * 1e6 }'; }

# wait_show_end <music start>: waits for the program started last to end by itself when the show
# does (the music's start a time as now gives it): not before 0.3 s before its last scene ends,
# nor later than a second after, plus what a busy machine kept it waiting over the show's last
# second (the show's clock is the music's, so only the last frame and the way out can be held
# up). Sets EXIT_CODE, ENDED_AT and SHOW_TOOK (seconds from the music's start).
wait_show_end() {
    waits_at $(($1 + $(show_end_us -1)))
    wait_exit_within "$(awk -v e="$VESKO_SHOW_END" 'BEGIN { print e + 1 }')" "$1" "$WAITS" "the sound opened"
    SHOW_TOOK=$(elapsed "$1" "$ENDED_AT")
    between "$SHOW_TOOK" "$(awk -v e="$VESKO_SHOW_END" 'BEGIN { print e - 0.3 }')" 1000 ||
        fail "the show lasted only $SHOW_TOOK s"
}
nap() { read -rt "$1" -u "$HARNESS_NAP_FD" || true; }

# --- Processes -----------------------------------------------------------------------------

PROGRAM_PID=""
PROGRAM_OUT=$WORK/program.out
PROGRAM_ERR=$WORK/program.err

# start_program <folder> [VAR=value ...] <program> [arguments...]: starts it in the folder in
# the background, with no sound device unless the caller names one; sets PROGRAM_PID. Its
# output goes to PROGRAM_OUT and PROGRAM_ERR, which a failure shows.
start_program() {
    local dir=$1
    shift
    (cd "$dir" && exec env SDL_AUDIODRIVER=dummy "$@") >"$PROGRAM_OUT" 2>"$PROGRAM_ERR" &
    PROGRAM_PID=$!
    started "$PROGRAM_PID"
    [[ " ${HARNESS_SHOWN[*]} " == *" $PROGRAM_ERR "* ]] || show_on_failure "$PROGRAM_ERR"
    log "started $* in $dir (pid $PROGRAM_PID)"
}

# wait_exit <seconds> [<pid>]: waits for the process (the program started last unless told) to
# end; sets EXIT_CODE and ENDED_AT (the time it was seen gone); fails after the time.
wait_exit() {
    local pid=${2:-$PROGRAM_PID} deadline
    deadline=$(deadline_in "$1")
    while kill -0 "$pid" 2>/dev/null; do
        before "$deadline" || fail "process $pid still running after $1 s"
        count_waits
        nap 0.01
    done
    harness_ended "$pid"
}

# wait_exit_within <seconds> <since> <waits> <what>: waits for the program started last to end
# no later than the seconds after the moment (a time from now) plus what it, the X server and
# this script waited for a CPU since the count (a WAITS); fails saying both figures and what
# it waited after. The allowance stops growing at ten times the seconds, plus a minute.
wait_exit_within() {
    local pid=$PROGRAM_PID since=$2 waits=$3 bound_us cap_us took_us
    bound_us=$(awk -v s="$1" 'BEGIN { printf "%d", s * 1000000 }')
    cap_us=$((10 * bound_us + 60000000))
    while kill -0 "$pid" 2>/dev/null; do
        count_waits
        took_us=$(($(now) - since))
        if [ $took_us -gt $((bound_us + (WAITS - waits) / 1000)) ] || [ $took_us -gt $cap_us ]; then
            fail "still running $(elapsed "$since") s after $4: allowed $1 s and the $(starved_since "$waits") s" \
                "that the program, the X server and this script waited for a CPU"
        fi
        nap 0.01
    done
    harness_ended "$pid"
    log "ended $(elapsed "$since" "$ENDED_AT") s after $4 (allowed $1 s + $(starved_since "$waits") s waiting for a CPU)"
}

harness_ended() {
    ENDED_AT=$(now)
    EXIT_CODE=0
    wait "$1" || EXIT_CODE=$?
    forget "$1"
    [ "$1" != "$PROGRAM_PID" ] || PROGRAM_PID=""
    log "process $1 ended with exit code $EXIT_CODE"
}

expect_exit() { [ "$EXIT_CODE" = "$1" ] || fail "exit code $EXIT_CODE, expected $1"; }

# sound_peak <file>: the loudest of the signed 16-bit samples SDL's disk driver wrote.
sound_peak() {
    od -An -v -t d2 -w2 "$1" | awk '{ v = $1 < 0 ? -$1 : $1; if (v > m) m = v } END { print m + 0 }'
}

# wait_line <log> <extended regex> <seconds> [<after>]: prints the first line of the log that
# matches (and whose first field, a time, is after the given one); fails after the time, or
# when the program started last has ended without writing it.
wait_line() {
    local log=$1 pattern=$2 after=${4:-0} deadline line ended=
    deadline=$(deadline_in "$3")
    while :; do
        line=$(awk -v after="$after" -v pattern="$pattern" '$1 > after && $0 ~ pattern { print; exit }' "$log" \
            2>/dev/null || true)
        if [ -n "$line" ]; then
            echo "$line"
            return 0
        fi
        if [ -z "$ended" ] && ! kill -0 "$PROGRAM_PID" 2>/dev/null; then
            ended=1  # one more look: it may have written the line as it ended
            continue
        fi
        [ -z "$ended" ] || fail "the program ended before writing \"$pattern\""
        before "$deadline" || fail "no \"$pattern\" within $3 s"
        sleep 0.05
    done
}

# --- The X server --------------------------------------------------------------------------

# start_xvfb <width>x<height> [Xvfb options...]: a private X server with any extra options (for
# example "-extension GLX"); exports DISPLAY and sets XVFB_PID.
#
# The server picks its number itself (-displayfd) and writes it once it is listening: scripts
# that pick a free number by looking for lock files race each other when tests run in parallel,
# and the loser of such a race can see the winner's server answer and take it for its own.
# It never resets: a reset follows every moment without clients (each xwininfo of a polling
# script can be the last one), and a program connecting during one can find no server. It
# repeats no key (-r): a busy machine can stretch a press past the repeat delay, and the
# program would take the repeats for more presses.
start_xvfb() {
    local size=$1 number=$WORK/xvfb.number log=$WORK/xvfb.log deadline
    shift
    need Xvfb xvfb
    need xwininfo x11-utils
    rm -f "$number"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset -r "$@" 3>"$number" >"$log" 2>&1 &
    XVFB_PID=$!
    HARNESS_XVFB+=("$XVFB_PID")
    deadline=$(deadline_in 30)
    until grep -q '^[0-9][0-9]*$' "$number" 2>/dev/null; do
        kill -0 "$XVFB_PID" 2>/dev/null && before "$deadline" || fail "could not start Xvfb: $(cat "$log")"
        sleep 0.1
    done
    export DISPLAY=":$(cat "$number")"
    log "Xvfb $size $* on $DISPLAY"
}

# stop_xvfb [<signal>]: ends the X server started last (KILL: at once, as a crash would).
stop_xvfb() {
    local i
    stop "$XVFB_PID" "${1:-TERM}"
    for i in "${!HARNESS_XVFB[@]}"; do
        [ "${HARNESS_XVFB[i]}" != "$XVFB_PID" ] || unset 'HARNESS_XVFB[i]'
    done
    log "X server $DISPLAY stopped (${1:-TERM})"
}

# --- Windows -------------------------------------------------------------------------------

# window_tree <xwininfo window option...>: the window and all below it, as "xwininfo -tree"
# prints them. xwininfo stops with an error when a window closes while it walks the tree (a
# message box answered a moment ago), so it reads the tree again; only a display that keeps
# refusing fails.
window_tree() {
    local tries=0
    until xwininfo "$@" -tree 2>/dev/null; do
        tries=$((tries + 1))
        [ $tries -lt 50 ] || fail "cannot read the windows of $DISPLAY (xwininfo $* -tree)"
        sleep 0.02
    done
}

# list_windows: "id<TAB>title<TAB>program<TAB>WxH+X+Y" for each named window on the display,
# the one on top last. (Debian's xdotool does not match SDL's UTF-8 window names.)
list_windows() {
    window_tree -root |
        sed -nE 's/^ +(0x[0-9a-f]+) "(.*)": \("?([^" )]*)[^)]*\) +([0-9]+x[0-9]+[+-][0-9]+[+-][0-9]+).*/\1\t\2\t\3\t\4/p'
}

# find_window <title> [<id to pass over>...]: the id of the newest window with exactly this
# title, or nothing.
find_window() {
    local title=$1
    shift
    list_windows | TITLE=$title awk -F'\t' '$2 == ENVIRON["TITLE"] { print $1 }' |
        { grep -vxF -f <(printf '%s\n' "$@" none) || true; } | tail -n 1
}

# wait_window <title> <seconds> [<id to pass over>...]: prints the id once such a window shows;
# fails after the time, or as soon as the program started last has ended.
wait_window() {
    local title=$1 seconds=$2 deadline id
    shift 2
    deadline=$(deadline_in "$seconds")
    while before "$deadline"; do
        id=$(find_window "$title" "$@")
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        if [ -n "$PROGRAM_PID" ] && ! kill -0 "$PROGRAM_PID" 2>/dev/null; then
            fail "the program ended while waiting for the window \"$title\""
        fi
        sleep 0.05
    done
    fail "no window \"$title\" within $seconds s"
}

# expect_no_window <title> <seconds>: fails if such a window shows within the time.
expect_no_window() {
    local deadline
    deadline=$(deadline_in "$2")
    while before "$deadline"; do
        [ -z "$(find_window "$1")" ] || fail "unexpected window \"$1\""
        sleep 0.1
    done
}

# expect_closed <title>...: fails if a window with any of these titles is on the display.
expect_closed() {
    local title
    for title in "$@"; do
        [ -z "$(find_window "$title")" ] || fail "the window \"$title\" stayed on screen"
    done
}

# wait_viewable <id>: waits until the window is on screen: it is listed from its creation,
# before it is mapped, and a click then lands on the screen behind it.
wait_viewable() {
    local deadline
    deadline=$(deadline_in 30)
    until xwininfo -id "$1" 2>/dev/null | grep -q "Map State: IsViewable"; do
        before "$deadline" || fail "window $1 never came on screen"
        sleep 0.05
    done
}

# window_geometry <id>: "x y width height".
window_geometry() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X:/ { x = $4 }
        /Absolute upper-left Y:/ { y = $4 }
        /^ +Width:/ { w = $2 }
        /^ +Height:/ { h = $2 }
        END { print x, y, w, h }'
}

# expect_geometry <id> <x> <y> <width> <height>
expect_geometry() {
    local actual
    actual=$(window_geometry "$1")
    [ "$actual" = "$2 $3 $4 $5" ] || fail "window $1 is at x y w h = $actual, not $2 $3 $4 $5"
}

# window_drawn <id>: true when a screenshot of the window holds any pixel that is not black.
window_drawn() {
    local brightest
    brightest=$(import -window "$1" png:- 2>/dev/null | convert - -format "%[fx:maxima]" info: 2>/dev/null || echo 0)
    [ "$brightest" != 0 ]
}

# press_key <id> <key>: gives the window the keyboard and presses the key as a person would,
# holding it KEY_HOLD seconds; sets KEY_PRESSED_AT to the moment it went down (and
# KEY_PRESSED_WAITS to the WAITS counted then). A window listed
# a moment ago may not be mapped yet and cannot take the focus at once.
KEY_HOLD=0.05
press_key() {
    local deadline
    need xdotool xdotool
    deadline=$(deadline_in 30)
    until xdotool windowfocus "$1" 2>/dev/null; do
        before "$deadline" || fail "window $1 cannot take the focus"
        sleep 0.1
    done
    sleep 0.1
    count_waits
    KEY_PRESSED_WAITS=$WAITS
    KEY_PRESSED_AT=$(now)
    xdotool keydown "$2" || fail "could not press $2"
    sleep "$KEY_HOLD"
    xdotool keyup "$2" || fail "could not release $2"
    log "pressed $2 in window $1"
}

# answer_start <key>: answers the start question once it shows: Escape (No: windowed) or Return
# (Yes: full screen).
answer_start() {
    local box
    box=$(wait_window "$VESKO_START_CAPTION" 20)
    press_key "$box" "$1"
}

# bring_to <moment> <program>: starts the program in a copy of the build's data and brings it to
# the moment: question (the start question), fallback (the question asked when full screen
# cannot be had: on a screen without an 800x600 mode), picture (a missing picture's box: data/
# is there but empty, as without it the program would play the data beside itself), show (the
# show's window is up) or re-creation (F1 pressed a second into the show).
bring_to() {
    local window
    [ -d "$WORK/show/data" ] || make_data "$WORK/show"
    [ -d "$WORK/no-data/data" ] || make_data "$WORK/no-data" --empty
    case $1 in
        picture) start_program "$WORK/no-data" "$2" ;;
        *) start_program "$WORK/show" "$2" ;;
    esac
    case $1 in
        question) wait_window "$VESKO_START_CAPTION" 20 >/dev/null ;;
        fallback)
            answer_start Return
            wait_window "$VESKO_FALLBACK_CAPTION" 20 >/dev/null ;;
        picture)
            answer_start Escape
            wait_window "$VESKO_PICTURE_CAPTION" 20 >/dev/null ;;
        show)
            answer_start Escape
            wait_window "$VESKO_WINDOW_TITLE" 20 >/dev/null ;;
        re-creation)
            answer_start Escape
            window=$(wait_window "$VESKO_WINDOW_TITLE" 20)
            sleep 1
            press_key "$window" F1 ;;
        *) fail "bring_to: what is $1?" ;;
    esac
}
