#!/usr/bin/env bash
# ./test on a busy machine, as a newcomer's often is (a browser, a build, an indexer): while it
# runs, BUSY processes (default: two per core) spin on the CPU at the tests' own priority, so the
# tests get well under half of it. Every test that fails then is run again alone on the quiet
# machine; the summary names those that fail only under load (the tests' fault) and those that
# fail either way (the program's). Prints the load the machine had, and exits 0 only when ./test
# passed under load.
#
# Usage: tools/under-load.sh [BUSY] [-- COMMAND...]
#   COMMAND (default ./test) is run under load instead, for instance tools/fresh-machine.sh.
# Logs go to under-load.log in the repository's folder (./test's output) and are summed up at
# the end. Takes about twice as long as the command alone.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
cd "$repo"
busy=$((2 * $(nproc)))
if [ $# -gt 0 ] && [ "$1" != -- ]; then
    busy=$1
    shift
fi
[ $# -eq 0 ] || { [ "$1" = -- ] && shift; }
[ $# -gt 0 ] || set -- ./test
log="$repo/under-load.log"

spinners=()
stop_spinners() {
    [ ${#spinners[@]} -eq 0 ] || kill "${spinners[@]}" 2>/dev/null || true
    spinners=()
}
trap stop_spinners EXIT
for _ in $(seq "$busy"); do
    bash -c 'while :; do :; done' &
    spinners+=($!)
done

# The load average, read once a minute while the command runs.
loads="$(mktemp)"
(while sleep 60; do cut -d' ' -f1 /proc/loadavg; done) >"$loads" &
sampler=$!
echo "Running $* with $busy busy processes beside it on $(nproc) cores (log: $log)"
start=$SECONDS
set +e
"$@" >"$log" 2>&1
status=$?
set -e
took=$((SECONDS - start))
kill "$sampler" 2>/dev/null || true
stop_spinners
load_summary=$(sort -g "$loads" | awk '{ v[NR] = $1 } END { if (NR) printf "load average %s to %s, median %s", v[1], v[NR], v[int((NR + 1) / 2)]; else print "load average not read" }')
rm -f "$loads"

echo "$* under load: exit $status in $took s ($load_summary)"
grep -E '^time: |^\./test: ' "$log" || true

# Every test ctest reported failing, by build folder ("The following tests FAILED" blocks).
mapfile -t failed < <(awk '
    /^Test project / { dir = $3 }
    /The following tests FAILED:/ { listing = 1; next }
    listing && /^[ \t]+[0-9]+ - / { sub(/^[ \t]+[0-9]+ - /, ""); sub(/ \(.*$/, ""); print dir "\t" $0; next }
    listing { listing = 0 }' "$log")
if [ ${#failed[@]} -eq 0 ]; then
    [ "$status" = 0 ] && echo "No test failed under load." || echo "No test failed, but the command did (see $log)."
    exit "$status"
fi
echo "Failed under load; each run again alone, on the quiet machine:"
for entry in "${failed[@]}"; do
    dir=${entry%%$'\t'*}
    name=${entry#*$'\t'}
    if [ ! -d "$dir" ]; then
        echo "  $name: not run again ($dir is not on this machine: the command made its own)"
    elif ctest --test-dir "$dir" -R "^${name//./\\.}\$" --output-on-failure >"$repo/under-load.$name.log" 2>&1; then
        echo "  $name: passes when quiet: fails only under load (under-load.$name.log)"
    else
        echo "  $name: fails when quiet too (under-load.$name.log)"
    fi
done
exit 1
