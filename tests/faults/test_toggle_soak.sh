# Fifty F1 presses during one show, on an 800x600 screen where full screen is a real mode:
# - every toggle reads all sixteen pictures again (each file is opened twice per load: the
#   existence check, then the loader), counted by watching the opens in a data/ of its own;
# - no box is shown (no fallback question: both modes are there);
# - the resident memory after the last toggle stays within 12 MB of what it was after the
#   first: the sixteen textures take about 11 MB in the GL, so a lost set, or even one lost
#   picture, a toggle would show well beyond it;
# - the show keeps to the clock: it ends by itself when its last scene ends, exit 0.
# Built with AddressSanitizer, LeakSanitizer also looks for leaks when the program ends (a
# leak makes its exit code non-zero; it cannot work under a tracer, hence inotify and not
# strace); the memory bound is then not applied, since the sanitizer holds freed memory back
# on purpose.
source "$(dirname "$0")/../support/harness.sh"
takes vesko:program probe:program build:build -- "$@"
need inotifywait inotify-tools
start_xvfb 800x600
# A data/ of its own, so that no other program's reads are counted.
make_data "$WORK/show"

readonly TOGGLES=50
readonly RSS_BOUND_KB=$((12 * 1024))
rss=()
opens="$WORK/opens.log"
sound="$WORK/sound.raw"
# Closes are watched too: the kernel folds an event into an identical one still unread, and
# the two opens of a load follow each other closely.
inotifywait -m -e open -e close --format '%e %f' "$WORK/show/data" >"$opens" 2>"$WORK/inotify.err" &
started $!
deadline=$(deadline_in 10)
until grep -q "Watches established" "$WORK/inotify.err"; do
    before "$deadline" || fail "inotifywait did not start: $(cat "$WORK/inotify.err")"
    sleep 0.02
done
start_program "$WORK/show" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$sound" "$VESKO"
answer_start Escape
window=$(wait_window "$VESKO_WINDOW_TITLE" 20)

# loads: how many times every picture has been read so far (the least of them).
loads() {
    local name least=999999 count
    for name in "${VESKO_PICTURES[@]#data/}"; do
        count=$(grep -cxF "OPEN $name" "$opens" || true)
        [ "$count" -lt "$least" ] && least=$count
    done
    echo $((least / 2))
}
# last_opens: the last picture a load reads; its second opening means the load is nearly done.
last_opens() { grep -cxF "OPEN ${VESKO_PICTURES[-1]#data/}" "$opens" || true; }
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$PROGRAM_PID/status"; }

deadline=$(deadline_in 20)
while [ "$(last_opens)" -lt 2 ]; do
    before "$deadline" || fail "the pictures were not loaded at the start"
    sleep 0.02
done
while [ ! -e "$sound" ]; do
    before "$deadline" || fail "the sound device was not opened"
    sleep 0.01
done
music=$(now)

for toggle in $(seq 1 $TOGGLES); do
    press_key "$window" F1
    deadline=$(deadline_in 15)
    while [ "$(last_opens)" -lt $((2 * (toggle + 1))) ]; do
        kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the show ended after $((toggle - 1)) toggles"
        before "$deadline" || fail "F1 number $toggle re-created nothing within 15 s"
        sleep 0.02
    done
    window=$(wait_window "$VESKO_WINDOW_TITLE" 10)
    [ -z "$(find_window "$VESKO_FALLBACK_CAPTION")" ] || fail "the full-screen fallback question was asked"
    if [ "$toggle" = 1 ] || [ "$toggle" = "$TOGGLES" ]; then
        sleep 0.5  # the last picture's upload
        rss[$toggle]=$(rss_kb)
        log "toggle $toggle: $(elapsed "$music") s into the music, resident memory ${rss[$toggle]} kB"
    fi
done
last_toggle=$(now)
log "$TOGGLES toggles done $(elapsed "$music" "$last_toggle") s into the music"
between "$(elapsed "$music" "$last_toggle")" 0 "$VESKO_SHOW_END" || fail "the toggles outlasted the show"

wait_exit 120
took=$(elapsed "$music" "$ENDED_AT")
log "ended by itself $took s after the sound opened"
if [ "$EXIT_CODE" != 0 ]; then
    grep -A30 -E 'LeakSanitizer|AddressSanitizer|runtime error' "$PROGRAM_ERR" >&2 || true
    fail "exit code $EXIT_CODE"
fi
near "$took" "$VESKO_SHOW_END" 0.3 1.8 || fail "the show lasted $took s, not about $VESKO_SHOW_END s"

loaded=$(loads)
log "every picture read $loaded times (once at the start, once per toggle)"
[ "$loaded" = $((TOGGLES + 1)) ] || fail "pictures read $loaded times, not $((TOGGLES + 1))"
for name in "${VESKO_PICTURES[@]#data/}"; do
    count=$(grep -cxF "OPEN $name" "$opens" || true)
    [ "$count" = $((2 * (TOGGLES + 1))) ] || fail "data/$name opened $count times"
done

growth=$((rss[TOGGLES] - rss[1]))
log "resident memory: ${rss[1]} kB after the first toggle, ${rss[TOGGLES]} kB after the last ($growth kB)"
# (ldd's whole answer first: grep -q stops reading at the first match, and under pipefail the
# writer it leaves behind fails the test.)
libraries=$(ldd "$VESKO")
if [[ "$libraries" == *libasan* ]]; then
    log "AddressSanitizer build: LeakSanitizer found no leak; the memory bound is not applied"
else
    [ "$growth" -le "$RSS_BOUND_KB" ] || fail "the resident memory grew by $growth kB over $TOGGLES toggles"
fi
finish
