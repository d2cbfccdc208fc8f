# Shared by the benchmark scripts: the build folder, a private Xvfb, the machine's state.
# Source it, then call bench_init with the build folder (default: build).
set -euo pipefail

BENCH_SCRIPTS="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
XVFB_PID=""

bench_die() {
    echo "$(basename "$0"): $*" >&2
    exit 1
}

bench_cleanup() {
    if [ -n "$XVFB_PID" ] && kill -0 "$XVFB_PID" 2>/dev/null; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    fi
}
trap bench_cleanup EXIT

# bench_init [BUILD_DIR]: checks for vesko-bench and the data, and works from the build folder.
bench_init() {
    BUILD_DIR="$(realpath "${1:-build}")"
    BENCH="${VESKO_BENCH:-$BUILD_DIR/vesko-bench}"
    [ -x "$BENCH" ] || bench_die "$BENCH is missing: cmake --build $BUILD_DIR --target vesko-bench"
    [ -r "$BUILD_DIR/data/part1.bmp" ] || bench_die "$BUILD_DIR/data is missing: cmake --build $BUILD_DIR --target data"
    cd "$BUILD_DIR"
    # The sound opens and plays (into nothing) as it would on a machine with a sound card.
    export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
    unset SDL_VIDEODRIVER
}

# One line about the machine, at the moment of the call.
bench_machine() {
    local cpu
    cpu="$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')"
    echo "machine: $(nproc) cores ($cpu), $(free -g | awk '/^Mem:/ {print $2}') GiB, load average $(cut -d' ' -f1-3 /proc/loadavg), $(date '+%Y-%m-%d %H:%M')"
}

# bench_start_xvfb: a private X server (VESKO_BENCH_DISPLAY, default :47) at 1024x768x24.
bench_start_xvfb() {
    local display="${VESKO_BENCH_DISPLAY:-:47}"
    local socket="/tmp/.X11-unix/X${display#:}"
    [ -e "$socket" ] && bench_die "display $display is taken; set VESKO_BENCH_DISPLAY to a free one"
    Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    local tries=0
    until [ -e "$socket" ]; do
        kill -0 "$XVFB_PID" 2>/dev/null || bench_die "Xvfb $display did not start"
        [ $tries -lt 100 ] || bench_die "Xvfb $display did not come up within 10 s"
        sleep 0.1
        tries=$((tries + 1))
    done
    export DISPLAY="$display"
}
