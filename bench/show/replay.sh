#!/usr/bin/env bash
# How close each scene comes to the cost of its GL work alone: the real show's frames of one
# scene are recorded with apitrace under Xvfb, replayed with `glretrace --benchmark`, and the
# program's own mean frame time for the same frames (an untraced run) is divided by the
# replay's, in wall-clock time and in CPU time of the whole process (every thread; CPU time
# is much less disturbed by other work on the machine). The replay of the frames before the
# scene's (set-up, texture uploads, the Timeline's catch-up) is timed from a trimmed copy of
# the trace and taken off. `glretrace --pframe-times` (which finishes and times every frame)
# gives the replay's median frame time too, set against our own median.
#
#   bash bench/show/replay.sh [BUILD_DIR]        (RUNS=3 FRAMES=300 SCENES="0 1 2 3 4")
source "$(dirname "$0")/lib.sh"
bench_show_init "${1:-}"
RUNS="${RUNS:-3}"
FRAMES="${FRAMES:-300}"
SCENES="${SCENES:-0 1 2 3 4}"
need apitrace apitrace
need glretrace apitrace
work="$WORK"

# "WALL CPU": the seconds glretrace --benchmark reports for a trace, and its CPU seconds.
replay_times() {
    /usr/bin/time -f "cpu %U %S" -o "$work/time.txt" glretrace --benchmark "$1" >"$work/replay.log" 2>&1
    local wall cpu
    wall="$(sed -n 's/^Rendered [0-9]* frames in \([0-9.e+-]*\) secs.*/\1/p' "$work/replay.log")"
    cpu="$(awk '/^cpu/ {print $2 + $3}' "$work/time.txt")"
    [ -n "$wall" ] && [ -n "$cpu" ] || fail "glretrace gave no time for $1: $(cat "$work/replay.log")"
    echo "$wall $cpu"
}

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
        # Frame k of the trace ends at the k-th time stamp; the scene's frames follow frame $before.
        replay_median="$(glretrace --pframe-times "$trace" 2>/dev/null |
            awk -v skip="$before" '/^rendering_finished/ { if (n > skip) print ($2 - last) / 1e6; last = $2; n++ }' |
            sort -g | awk '{ d[NR] = $1 } END { print (NR % 2) ? d[(NR + 1) / 2] : (d[NR / 2] + d[NR / 2 + 1]) / 2 }')"
        printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$scene" "$run" "$own_median" "$own_mean" "$own_cpu" \
            "$total" "$setup" "$total_cpu" "$setup_cpu" "$replay_median" >>"$results"
    done
done
bench_machine
python3 - "$results" "$FRAMES" "${VESKO_SCENE_NAMES[@]}" <<'PY'
import statistics, sys
from collections import defaultdict
names = sys.argv[3:]
frames = int(sys.argv[2])
runs = defaultdict(list)
for line in open(sys.argv[1]):
    scene, run, median, mean, cpu, total, setup, total_cpu, setup_cpu, replay_median = line.split()
    replay = (float(total) - float(setup)) * 1000.0 / frames
    replay_cpu = (float(total_cpu) - float(setup_cpu)) * 1000.0 / frames
    runs[int(scene)].append((float(median), float(replay_median), float(mean), replay, float(cpu), replay_cpu))
print("GL-only replay (glretrace) against the program, %d frames per scene, median over runs; milliseconds" % frames)
print("per frame: median (replay: --pframe-times), mean (replay: --benchmark), CPU time of the whole process")
print("  %-18s %4s %8s %8s %6s %8s %8s %6s %8s %8s %6s" % (
    "scene", "runs", "own med", "replay", "ratio", "own mean", "replay", "ratio", "own cpu", "replay", "ratio"))
for scene in sorted(runs):
    r = runs[scene]
    med = lambda i: statistics.median(x[i] for x in r)
    ratio = lambda i, j: statistics.median(x[i] / x[j] for x in r if x[j] > 0)
    median_ratio, mean_ratio, cpu_ratio = ratio(0, 1), ratio(2, 3), ratio(4, 5)
    print("  %-18s %4d %8.3f %8.3f %6.2f %8.3f %8.3f %6.2f %8.3f %8.3f %6.2f%s" % (
        "%d %s" % (scene, names[scene]), len(r), med(0), med(1), median_ratio, med(2), med(3), mean_ratio,
        med(4), med(5), cpu_ratio, "" if max(median_ratio, cpu_ratio) <= 1.2 else "  above 1.2"))
PY
