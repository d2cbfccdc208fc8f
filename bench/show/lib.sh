# The benchmark scripts' own part of the harness: the packages they need, the build folder they
# run from, the machine's state. Source it, then call bench_init.
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/support/harness.sh"
BENCH_SCRIPTS="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$VESKO_ROOT/tools/deps.sh"

# bench_init <build dir> <program> <package>...: installs what is missing, checks for the program
# and the data, and works from the build folder with the sound opening and playing (into
# nothing) as it would on a machine with a sound card. Sets BENCH_PROGRAM.
bench_init() {
    vesko_install_packages "${VESKO_BUILD_PACKAGES[@]}" "${@:3}"
    use_build "$1"
    BENCH_PROGRAM=$BUILD_DIR/$2
    [ -x "$BENCH_PROGRAM" ] || fail "$BENCH_PROGRAM is missing: cmake --build $BUILD_DIR --target $2 data"
    check_build_data
    cd "$BUILD_DIR"
    export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
    unset SDL_VIDEODRIVER
}

# bench_show_init [<build dir>]: bench_init for vesko-bench (or VESKO_BENCH), whose runs
# measure the show under a private 1024x768 X server; says what the machine is doing first.
bench_show_init() {
    bench_init "${1:-build}" vesko-bench "${VESKO_BENCH_PACKAGES[@]}"
    BENCH="${VESKO_BENCH:-$BENCH_PROGRAM}"
    bench_machine
    start_xvfb 1024x768
}

# One line about the machine, at the moment of the call.
bench_machine() {
    local cpu
    cpu="$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')"
    echo "machine: $(nproc) cores ($cpu), $(free -g | awk '/^Mem:/ {print $2}') GiB, load average $(cut -d' ' -f1-3 /proc/loadavg), $(date '+%Y-%m-%d %H:%M')"
}
