#!/usr/bin/env bash
# Where the CPU goes in each scene: valgrind's callgrind counts the instructions of every frame
# of the real show under Xvfb, dumped per scene, and splits them into our own code (the program
# and its platform layer, with the C and maths library work it asks for) and the GL driver
# (libGL and Mesa's llvmpipe, its JIT-compiled shaders included), SDL/X11 and the rest.
# Instruction counts do not depend on the machine's load.
#
#   bash bench/show/callgrind.sh [BUILD_DIR]     (FRAMES=40 per scene, WARMUP=10 of them left out;
#                                                 SCENE=I for one scene only, TOP=N for our N costliest functions)
source "$(dirname "$0")/lib.sh"
bench_show_init "${1:-}"
FRAMES="${FRAMES:-40}"
WARMUP="${WARMUP:-10}"
scene_args=()
[ -n "${SCENE:-}" ] && scene_args=(--scene "$SCENE")
need valgrind valgrind
out="$WORK"

valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.out" --dump-line=no --compress-strings=no \
    --compress-pos=no "$BENCH" frames --callgrind --no-floor --frames "$FRAMES" --warmup "$WARMUP" "${scene_args[@]}" \
    >"$out/bench.log" 2>"$out/valgrind.log" || { cat "$out/bench.log" "$out/valgrind.log" >&2; exit 1; }
python3 "$BENCH_SCRIPTS/callgrind_split.py" --frames $((FRAMES - WARMUP)) --top "${TOP:-0}" \
    --names "${VESKO_SCENE_NAMES[*]}" "$out"/callgrind.out.*
if [ -n "${KEEP:-}" ]; then
    mkdir -p "$KEEP" && cp "$out"/callgrind.out.* "$KEEP"/ && echo "callgrind files kept in $KEEP"
fi
