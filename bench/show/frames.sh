#!/usr/bin/env bash
# Frame time per scene of the real show at 800x600: (a) under Xvfb with real presentation and
# (b) in SDL's offscreen driver with glFinish after each frame; the floor (clear + present) on
# each stack and every scene as a ratio to it. The two stacks alternate, RUNS times each, and the
# summary gives the median over the runs of each run's median and 99th percentile.
#
#   bash bench/show/frames.sh [BUILD_DIR]        (RUNS=3 FRAMES=300 by default)
source "$(dirname "$0")/lib.sh"
bench_show_init "${1:-}"
RUNS="${RUNS:-3}"
FRAMES="${FRAMES:-300}"
tsv="$WORK/tsv"

for run in $(seq "$RUNS"); do
    "$BENCH" frames --frames "$FRAMES" --label "xvfb" --tsv "$tsv"
    SDL_VIDEODRIVER=offscreen "$BENCH" frames --frames "$FRAMES" --finish --label "offscreen+glFinish" --tsv "$tsv"
done
bench_machine
python3 "$BENCH_SCRIPTS/summary.py" "$tsv"
