#!/usr/bin/env bash
# Our code's share of the CPU time, sampled rather than counted: `perf record` (cpu-clock, every
# thread of the process) of each scene's counted frames under Xvfb (sampling is switched on and
# off by vesko-bench through perf's control fifo, so start-up is left out), grouped by the
# object the samples fall in.
#
#   bash bench/show/perf.sh [BUILD_DIR]          (FRAMES=300 SCENES="0 1 2 3 4")
source "$(dirname "$0")/lib.sh"
bench_show_init "${1:-}"
FRAMES="${FRAMES:-300}"
SCENES="${SCENES:-0 1 2 3 4}"
need perf linux-perf
work="$WORK"

for scene in $SCENES; do
    mkfifo "$work/ctl$scene"
    perf record -q -e cpu-clock -F 2000 -D -1 --control="fifo:$work/ctl$scene" -o "$work/scene$scene.data" -- \
        env VESKO_BENCH_PERF_FIFO="$work/ctl$scene" "$BENCH" frames --scene "$scene" --frames "$FRAMES" --no-floor \
        >/dev/null 2>"$work/perf.log" || { cat "$work/perf.log" >&2; exit 1; }
    perf report -i "$work/scene$scene.data" --sort dso --stdio --percent-limit 0 2>/dev/null |
        awk -v s="$scene" '/^ *[0-9.]+%/ { sub("%", "", $1); print s "\t" $1 "\t" $2 }' >>"$work/shares.tsv"
done
bench_machine
python3 - "$work/shares.tsv" "${VESKO_SCENE_NAMES[@]}" <<'PY'
import re, sys
from collections import defaultdict
names = sys.argv[2:]
def klass(dso):
    if dso.startswith("vesko-bench"): return "program"
    if re.match(r"(libm|libstdc\+\+|libgcc_s)[.-]", dso): return "libm+libstdc++"
    if re.match(r"libc[.-]", dso): return "libc"
    if dso.startswith("[JIT]") or re.match(r"(swrast_dri|libGL|libOpenGL|libglapi|libLLVM|libgallium)", dso): return "GL driver"
    if dso.startswith("[kernel"): return "kernel"
    if re.match(r"(libSDL2-|libX|libxcb)", dso): return "SDL+X11"
    if re.match(r"(libSDL2_mixer|libmpg123)", dso): return "sound"
    return "other"
columns = ["program", "libm+libstdc++", "libc", "GL driver", "kernel", "SDL+X11", "sound", "other"]
shares = defaultdict(lambda: defaultdict(float))
for line in open(sys.argv[1]):
    scene, percent, dso = line.rstrip("\n").split("\t")
    shares[int(scene)][klass(dso)] += float(percent)
print("share of the process's CPU time during the counted frames (%), by object sampled")
print("  %-18s" % "scene" + "".join("%15s" % c for c in columns) + "%10s" % "ours")
for scene in sorted(shares):
    s = shares[scene]
    ours = s["program"] + s["libm+libstdc++"]
    print("  %-18s" % ("%d %s" % (scene, names[scene])) + "".join("%15.2f" % s[c] for c in columns) + "%10.2f" % ours)
print("ours = the program (with its platform layer) and the maths and C++ libraries it calls; libc")
print("(mostly llvmpipe's clears and copies) and the kernel are shared and left out of it.")
PY
