# Up to fifty F1 presses during one show, on an 800x600 screen where full screen is a real mode:
# - every toggle reads all sixteen pictures again (each file is opened twice per load: the
#   existence check, then the loader), counted by watching the opens in a data/ of its own;
# - no box is shown (no fallback question: both modes are there);
# - the resident memory does not grow from toggle to toggle. It is read after every toggle, and
#   judged over the readings taken while the sphere and the cards play: the tree after them
#   draws more every frame as it grows, and the driver's memory with it (some 25 MB by its
#   end), so a reading there says when it was taken, not how many toggles came before. The
#   growth a toggle adds is the median of the slopes between every two readings, so that a
#   level reached once (the allocator settling over the first toggles) does not count. The
#   smallest picture is 384 kB decoded and 512 kB in the GL: one picture lost a toggle would be
#   twice the bound of 192 kB or more;
# - the show keeps to the clock: it ends by itself when its last scene ends, exit 0, no later
#   than a second after, plus what a busy machine kept it waiting for a CPU over its last second.
# A toggle takes about a second on a quiet machine; a busy one fits fewer of them into the show,
# so presses stop 4 s before its end, and at least 10 (each given almost six seconds) must fit.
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

readonly TOGGLES=50 FEWEST_TOGGLES=10
readonly GROWTH_BOUND_KB=192 FEWEST_READINGS=8
rss=() at=()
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
music=$(born_at "$sound")
last_press=$((music + $(show_end_us -4)))

toggles=0
while [ $toggles -lt $TOGGLES ] && before "$last_press"; do
    toggle=$((toggles + 1))
    press_key "$window" F1
    deadline=$(deadline_in 15)
    while [ "$(last_opens)" -lt $((2 * (toggle + 1))) ]; do
        kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the show ended after $toggles toggles"
        before "$deadline" || fail "F1 number $toggle re-created nothing within 15 s"
        sleep 0.02
    done
    window=$(wait_window "$VESKO_WINDOW_TITLE" 10)
    [ -z "$(find_window "$VESKO_FALLBACK_CAPTION")" ] || fail "the full-screen fallback question was asked"
    sleep 0.5  # the last picture's upload
    rss[$toggle]=$(rss_kb)
    at[$toggle]=$(elapsed "$music")
    toggles=$toggle
done
log "$toggles toggles done $(elapsed "$music") s into the music; resident memory (kB) after each: ${rss[*]}"
log "read at (s into the music): ${at[*]}"
[ $toggles -ge $FEWEST_TOGGLES ] || fail "only $toggles toggles fitted into the show"

wait_show_end "$music"
if [ "$EXIT_CODE" != 0 ]; then
    grep -A30 -E 'LeakSanitizer|AddressSanitizer|runtime error' "$PROGRAM_ERR" >&2 || true
    fail "exit code $EXIT_CODE"
fi

loaded=$(loads)
log "every picture read $loaded times (once at the start, once per toggle)"
[ "$loaded" = $((toggles + 1)) ] || fail "pictures read $loaded times, not $((toggles + 1))"
for name in "${VESKO_PICTURES[@]#data/}"; do
    count=$(grep -cxF "OPEN $name" "$opens" || true)
    [ "$count" = $((2 * (toggles + 1))) ] || fail "data/$name opened $count times"
done

# The readings while the sphere and the cards play, and the median of the slopes between every
# two of them, in kB a toggle.
steady=$(for i in "${!rss[@]}"; do echo "$i ${rss[i]} ${at[i]}"; done |
    awk -v from="${VESKO_SCENE_STARTS[1]}" -v to="${VESKO_SCENE_ENDS[2]}" '$3 >= from && $3 < to { print $1, $2 }')
readings=$(wc -l <<<"$steady")
growth=$(awk '{ t[NR] = $1; r[NR] = $2 } END { for (i = 1; i < NR; i++) for (j = i + 1; j <= NR; j++) print (r[j] - r[i]) / (t[j] - t[i]) }' <<<"$steady" |
    sort -g | awk '{ v[NR] = $1 } END { printf "%.1f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
log "resident memory over the $readings readings while the sphere and the cards played:" \
    "$(head -n 1 <<<"$steady" | cut -d' ' -f2) kB to $(tail -n 1 <<<"$steady" | cut -d' ' -f2) kB, $growth kB more a toggle"
# (ldd's whole answer first: grep -q stops reading at the first match, and under pipefail the
# writer it leaves behind fails the test.)
libraries=$(ldd "$VESKO")
if [[ "$libraries" == *libasan* ]]; then
    log "AddressSanitizer build: LeakSanitizer found no leak; the memory bound is not applied"
else
    [ "$readings" -ge $FEWEST_READINGS ] || fail "only $readings readings while the sphere and the cards played"
    between "$growth" -$GROWTH_BOUND_KB $GROWTH_BOUND_KB ||
        fail "the resident memory grew by $growth kB a toggle over $readings toggles (bound $GROWTH_BOUND_KB kB)"
fi
finish
