#!/usr/bin/env bash
# Builds the loader's fuzzer with clang and runs it for a bounded time on the BMP Suite.
# Usage: tests/fuzz/run.sh [SECONDS]   (default 60). Exits non-zero when it finds a fault;
# the input that caused it is left in build-fuzz/artifacts/.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
seconds="${1:-60}"
build="$root/build-fuzz"

CC=clang CXX=clang++ cmake -S "$root/tests/fuzz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j 2 --target fuzz_load_bmp

# New inputs go to the first folder; the suite itself only seeds it and is never written to.
# regressions/ holds every input that once found a fault: each runs first, every time.
mkdir -p "$build/corpus" "$build/artifacts"
suite="$root/tests/data/bmpsuite"
log="$build/fuzz.log"
# A picture of tens of millions of pixels from a few bytes of RLE takes a second, most of it
# the kernel handing over a few hundred megabytes; on a loaded machine that can stretch well
# past ten seconds. A hang still ends the run, after half a minute.
if ! "$build/fuzz_load_bmp" -max_total_time="$seconds" -max_len=32768 -timeout=30 -rss_limit_mb=2048 \
        -malloc_limit_mb=1536 -print_final_stats=1 -artifact_prefix="$build/artifacts/" \
        "$build/corpus" "$suite/g" "$suite/q" "$suite/b" "$root/tests/fuzz/regressions" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz_load_bmp found a fault; the input is in $build/artifacts/" >&2
    exit 1
fi
grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
echo "fuzz_load_bmp: no fault in ${seconds} s (corpus: $(ls "$build/corpus" | wc -l) inputs)"
