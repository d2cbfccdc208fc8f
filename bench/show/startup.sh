#!/usr/bin/env bash
# Start-up under Xvfb: process start to the first frame of scene 0, split into its steps
# (RUNS starts, 10 by default), then the time of an F1 window re-creation (TOGGLES presses
# during SphereScene, 10 by default), split into destroying, re-creating and reloading.
#
#   bash bench/show/startup.sh [BUILD_DIR]
source "$(dirname "$0")/lib.sh"
bench_show_init "${1:-}"
RUNS="${RUNS:-10}"
TOGGLES="${TOGGLES:-10}"

"$BENCH" startup --runs "$RUNS"
"$BENCH" frames --scene 1 --frames 300 --toggles "$TOGGLES" --no-floor | sed -n '/F1 re-creation/,$p' | grep -v "peak resident"
bench_machine
