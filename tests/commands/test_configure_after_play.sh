#!/usr/bin/env bash
# ./test after ./play in the same clone runs the same tests as ./test alone: a build folder that
# ./play configured (without tests) ends up configured exactly as a fresh one by ./test's step.
# Compares the cached options and ctest's list of tests (before building, each test program
# shows as one entry) of both folders.
# Usage: test_configure_after_play.sh
source "$(dirname "$0")/../support/harness.sh"
source "$VESKO_ROOT/tools/configure.sh"
takes -- "$@"
work=$WORK

vesko_configure_play "$work/after-play" >"$work/play.log" || fail "./play's configuration failed: $(cat "$work/play.log")"
vesko_configure_test "$work/after-play" >"$work/test1.log" || fail "./test's configuration failed: $(cat "$work/test1.log")"
vesko_configure_test "$work/alone" >"$work/test2.log" || fail "./test's configuration failed: $(cat "$work/test2.log")"

# What a folder was configured with (its own path taken out) and the tests it registers.
describe() {
    local dir=$1
    cmake -N -L "$dir" 2>/dev/null | sed -n -E "/^(CMAKE_BUILD_TYPE|VESKO_)/{s#$dir#DIR#g;p}"
    (cd "$dir" && ctest -N) | sed -n -E "/^ *Test +#/{s#$dir#DIR#g;p}"
}
describe "$work/after-play" >"$work/after-play.txt"
describe "$work/alone" >"$work/alone.txt"

tests=$(grep -c 'Test *#' "$work/alone.txt" || true)
[ "$tests" -gt 10 ] || fail "./test's configuration registers only $tests tests"
diff -u "$work/alone.txt" "$work/after-play.txt" || fail "the folder ./play configured differs from a fresh one"
finish "same options and the same $tests tests after ./play as alone"
