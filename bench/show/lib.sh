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
    source "$BENCH_SCRIPTS/../../tools/deps.sh"
    vesko_install_packages "${VESKO_BUILD_PACKAGES[@]}" "${VESKO_BENCH_PACKAGES[@]}"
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

# bench_start_xvfb: a private X server of 1024x768x24 on a display number of its own.
bench_start_xvfb() {
    source "$BENCH_SCRIPTS/../../tests/support/xvfb.sh"
    xvfb_start /dev/null 1024x768 || bench_die "Xvfb did not start"
    XVFB_PID=$XVFB_STARTED_PID
    export DISPLAY=$XVFB_DISPLAY
}
