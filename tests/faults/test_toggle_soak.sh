# Fifty F1 presses during one show, on an 800x600 screen where full screen is a real mode:
# - every toggle reads all sixteen pictures again (each file is opened twice per load: the
#   existence check, then the loader), counted by watching the opens in a data/ of its own;
# - no box is shown (no fallback question: both modes are there);
# - the resident memory after the last toggle stays within 12 MB of what it was after the
#   first: the sixteen textures take about 11 MB in the GL, so a lost set, or even one lost
#   picture, a toggle would show well beyond it;
# - the show keeps to the clock: it ends by itself 62.2 s after the music started, exit 0.
# Built with AddressSanitizer, LeakSanitizer also looks for leaks when the program ends (a
# leak makes its exit code non-zero; it cannot work under a tracer, hence inotify and not
# strace); the memory bound is then not applied, since the sanitizer holds freed memory back
# on purpose.
source "$(dirname "$0")/lib.sh"
faults_init "$@"
e2e_start_xvfb 800x600
e2e_make_data
command -v inotifywait >/dev/null || e2e_fail "inotifywait is not installed (Debian: inotify-tools)"

readonly TOGGLES=50
readonly RSS_BOUND_KB=$((12 * 1024))
rss=()
opens="$E2E_WORK/opens.log"
sound="$E2E_WORK/sound.raw"
# A data/ of its own, so that no other program's reads are counted.
mkdir -p "$E2E_WORK/show"
cp -r "$RUN_DIR/data" "$E2E_WORK/show/data"
RUN_DIR="$E2E_WORK/show"
# Closes are watched too: the kernel folds an event into an identical one still unread, and
# the two opens of a load follow each other closely.
inotifywait -m -e open -e close --format '%e %f' "$RUN_DIR/data" >"$opens" 2>"$E2E_WORK/inotify.err" &
EXTRA_PIDS+=("$!")
deadline=$(($(e2e_now) + 10000000))
until grep -q "Watches established" "$E2E_WORK/inotify.err"; do
    e2e_before "$deadline" || e2e_fail "inotifywait did not start: $(cat "$E2E_WORK/inotify.err")"
    sleep 0.02
done
e2e_start_vesko SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$sound"
e2e_answer_start Escape
window=$(e2e_wait_window "$E2E_TITLE" 20)

# loads: how many times every picture has been read so far (the least of them).
loads() {
    local name least=999999 count
    for name in "${E2E_PICTURES[@]}"; do
        count=$(grep -cx "OPEN $name.bmp" "$opens" || true)
        [ "$count" -lt "$least" ] && least=$count
    done
    echo $((least / 2))
}
# credits_opens: the last file a load reads; its second opening means the load is nearly done.
credits_opens() { grep -cx 'OPEN part6credits.bmp' "$opens" || true; }
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$VESKO_PID/status"; }

deadline=$(($(e2e_now) + 20000000))
while [ "$(credits_opens)" -lt 2 ]; do
    e2e_before "$deadline" || e2e_fail "the pictures were not loaded at the start"
    sleep 0.02
done
while [ ! -e "$sound" ]; do
    e2e_before "$deadline" || e2e_fail "the sound device was not opened"
    sleep 0.01
done
music=$(e2e_now)

for toggle in $(seq 1 $TOGGLES); do
    e2e_key "$window" F1 >/dev/null
    deadline=$(($(e2e_now) + 15000000))
    while [ "$(credits_opens)" -lt $((2 * (toggle + 1))) ]; do
        kill -0 "$VESKO_PID" 2>/dev/null || e2e_fail "the show ended after $((toggle - 1)) toggles"
        e2e_before "$deadline" || e2e_fail "F1 number $toggle re-created nothing within 15 s"
        sleep 0.02
    done
    window=$(e2e_wait_window "$E2E_TITLE" 10)
    [ -z "$(e2e_find_window "$E2E_FALLBACK")" ] || e2e_fail "the full-screen fallback question was asked"
    if [ "$toggle" = 1 ] || [ "$toggle" = "$TOGGLES" ]; then
        sleep 0.5  # the last picture's upload
        rss[$toggle]=$(rss_kb)
        e2e_log "toggle $toggle: $(e2e_elapsed "$music") s into the music, resident memory ${rss[$toggle]} kB"
    fi
done
last_toggle=$(e2e_now)
e2e_log "$TOGGLES toggles done $(e2e_elapsed "$music" "$last_toggle") s into the music"
[ "$(e2e_elapsed "$music" "$last_toggle" | cut -d. -f1)" -lt 62 ] || e2e_fail "the toggles outlasted the show"

e2e_wait_exit 120
took=$(e2e_elapsed "$music" "$VESKO_ENDED")
e2e_log "ended by itself $took s after the sound opened"
if [ "$VESKO_EXIT" != 0 ]; then
    grep -A30 -E 'LeakSanitizer|AddressSanitizer|runtime error' "$E2E_WORK/vesko.err" >&2 || true
    e2e_fail "exit code $VESKO_EXIT"
fi
e2e_between "$took" 61.9 64 || e2e_fail "the show lasted $took s, not about 62.2 s"

loaded=$(loads)
e2e_log "every picture read $loaded times (once at the start, once per toggle)"
[ "$loaded" = $((TOGGLES + 1)) ] || e2e_fail "pictures read $loaded times, not $((TOGGLES + 1))"
for name in "${E2E_PICTURES[@]}"; do
    count=$(grep -cx "OPEN $name.bmp" "$opens" || true)
    [ "$count" = $((2 * (TOGGLES + 1))) ] || e2e_fail "data/$name.bmp opened $count times"
done

growth=$((rss[TOGGLES] - rss[1]))
e2e_log "resident memory: ${rss[1]} kB after the first toggle, ${rss[TOGGLES]} kB after the last ($growth kB)"
# (ldd's whole answer first: grep -q stops reading at the first match, and under pipefail the
# writer it leaves behind fails the test.)
libraries=$(ldd "$VESKO")
if [[ "$libraries" == *libasan* ]]; then
    e2e_log "AddressSanitizer build: LeakSanitizer found no leak; the memory bound is not applied"
else
    [ "$growth" -le "$RSS_BOUND_KB" ] || e2e_fail "the resident memory grew by $growth kB over $TOGGLES toggles"
fi
echo PASS
