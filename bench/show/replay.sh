#!/usr/bin/env bash
# How close each scene comes to the cost of its GL work alone: the real show's frames of one
# scene are recorded with apitrace under Xvfb, replayed with `glretrace --benchmark`, and the
# program's own mean frame time for the same frames (an untraced run) is divided by the
# replay's, in wall-clock time and in CPU time of the whole process (every thread; CPU time
# is much less disturbed by other work on the machine). The replay of the frames before the
# scene's (set-up, texture uploads, the Timeline's catch-up) is timed from a trimmed copy of
# the trace and taken off.
#
#   bash bench/show/replay.sh [BUILD_DIR]        (RUNS=3 FRAMES=300 SCENES="0 1 2 3 4")
source "$(dirname "$0")/lib.sh"
bench_init "${1:-build}"
RUNS="${RUNS:-3}"
FRAMES="${FRAMES:-300}"
SCENES="${SCENES:-0 1 2 3 4}"
command -v apitrace >/dev/null && command -v glretrace >/dev/null || bench_die "apitrace is missing (Debian: apitrace)"
work="$(mktemp -d)"
trap 'rm -rf "$work"; bench_cleanup' EXIT

# "WALL CPU": the seconds glretrace --benchmark reports for a trace, and its CPU seconds.
replay_times() {
    /usr/bin/time -f "cpu %U %S" -o "$work/time.txt" glretrace --benchmark "$1" >"$work/replay.log" 2>&1
    local wall cpu
    wall="$(sed -n 's/^Rendered [0-9]* frames in \([0-9.e+-]*\) secs.*/\1/p' "$work/replay.log")"
    cpu="$(awk '/^cpu/ {print $2 + $3}' "$work/time.txt")"
    [ -n "$wall" ] && [ -n "$cpu" ] || bench_die "glretrace gave no time for $1: $(cat "$work/replay.log")"
    echo "$wall $cpu"
}

bench_machine
bench_start_xvfb
results="$work/results.tsv"
for scene in $SCENES; do
    for run in $(seq "$RUNS"); do
        rows="$work/own.tsv"
        rm -f "$rows"
        "$BENCH" frames --scene "$scene" --frames "$FRAMES" --no-floor --label own --tsv "$rows" >/dev/null
        own_mean="$(awk -F'\t' -v s="$scene" '$2 == s {print $8}' "$rows")"
        own_median="$(awk -F'\t' -v s="$scene" '$2 == s {print $5}' "$rows")"
        own_cpu="$(awk -F'\t' -v s="$scene" '$2 == s {print $10}' "$rows")"
        trace="$work/scene$scene.trace"
        rm -f "$trace" "$work/before.trace"
        apitrace trace --output "$trace" "$BENCH" frames --scene "$scene" --frames "$FRAMES" --no-floor >/dev/null 2>&1
        before=$((scene > 0 ? scene - 1 : 0))
        apitrace trim --frames="0-$before" --output "$work/before.trace" "$trace" >/dev/null 2>&1
        read -r total total_cpu <<<"$(replay_times "$trace")"
        read -r setup setup_cpu <<<"$(replay_times "$work/before.trace")"
        printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$scene" "$run" "$own_median" "$own_mean" "$own_cpu" \
            "$total" "$setup" "$total_cpu" "$setup_cpu" >>"$results"
    done
done
bench_machine
python3 - "$results" "$FRAMES" <<'PY'
import statistics, sys
from collections import defaultdict
names = ["BandRevealScene", "SphereScene", "CardScene", "TreeScene", "CreditsScene"]
frames = int(sys.argv[2])
runs = defaultdict(list)
for line in open(sys.argv[1]):
    scene, run, median, mean, cpu, total, setup, total_cpu, setup_cpu = line.split()
    replay = (float(total) - float(setup)) * 1000.0 / frames
    replay_cpu = (float(total_cpu) - float(setup_cpu)) * 1000.0 / frames
    runs[int(scene)].append((float(median), float(mean), replay, float(cpu), replay_cpu))
print("GL-only replay (glretrace --benchmark) against the program, %d frames per scene, median over runs;" % frames)
print("milliseconds per frame, wall-clock and CPU time of the whole process")
print("  %-18s %4s %10s %10s %10s %7s %10s %10s %7s" % (
    "scene", "runs", "own median", "own mean", "replay", "ratio", "own cpu", "replay cpu", "ratio"))
for scene in sorted(runs):
    r = runs[scene]
    med = lambda i: statistics.median(x[i] for x in r)
    ratio = statistics.median(x[1] / x[2] for x in r if x[2] > 0)
    cpu_ratio = statistics.median(x[3] / x[4] for x in r if x[4] > 0)
    print("  %-18s %4d %10.3f %10.3f %10.3f %7.2f %10.3f %10.3f %7.2f%s" % (
        "%d %s" % (scene, names[scene]), len(r), med(0), med(1), med(2), ratio, med(3), med(4), cpu_ratio,
        "" if max(ratio, cpu_ratio) <= 1.2 else "  above 1.2"))
PY
