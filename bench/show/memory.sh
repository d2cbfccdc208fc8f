#!/usr/bin/env bash
# Peak resident memory over a full run of the show under Xvfb, with the clock driven fast
# (300 frames per scene), measured by GNU time; then the same with 10 F1 re-creations, which
# reload every texture in a new context each time.
#
#   bash bench/show/memory.sh [BUILD_DIR]
source "$(dirname "$0")/lib.sh"
bench_show_init "${1:-}"
[ -x /usr/bin/time ] || fail "/usr/bin/time is missing (Debian: time)"
log="$WORK/log"

peak() {
    /usr/bin/time -v -o "$log" "$BENCH" frames --frames 300 --no-floor "$@" >/dev/null
    awk -F': ' '/Maximum resident set size/ {printf "%.1f MiB\n", $2 / 1024}' "$log"
}

echo "peak resident memory, full run:                  $(peak)"
echo "peak resident memory, full run with 10 F1 toggles: $(peak --toggles 10)"
