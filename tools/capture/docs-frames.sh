#!/usr/bin/env bash
# Regenerates docs/frames: one strip of four frames per scene, drawn by the real show through
# vesko-capture --at and scaled down to 320x240 each.
#
# Usage: tools/capture/docs-frames.sh [BUILD_DIR]
#   BUILD_DIR (default: build) holds vesko-capture and the show's data/, as after
#   cmake --build build --target vesko-capture data
source "$(dirname "$0")/../../tests/support/harness.sh"
root=$VESKO_ROOT
use_build "${1:-$root/build}"
build=$BUILD_DIR
[ -x "$build/vesko-capture" ] || fail "no $build/vesko-capture: cmake --build $build --target vesko-capture"
check_build_data

# Scene, then the show times (seconds after the music starts) of its four frames.
scenes=(
    "1-band-reveal 0.4 0.6 1.2 2"
    "2-sphere-and-cubes 4 9 13 15"
    "3-spinning-cards 22 25 28 31"
    "4-branching-tree 36 40 45 49"
    "5-greetings-and-credits 52 55 58 61"
)
times=()
for i in "${!scenes[@]}"; do
    read -r -a words <<<"${scenes[i]}"
    for t in "${words[@]:1}"; do
        between "$t" "${VESKO_SCENE_STARTS[i]}" "${VESKO_SCENE_ENDS[i]}" || fail "$t s is not in scene ${words[0]}"
    done
    times+=("${words[@]:1}")
done

frames=$WORK
(cd "$build" && ./vesko-capture --frames "$frames" --at "$(IFS=,; echo "${times[*]}")")

out=$root/docs/frames
mkdir -p "$out"
rm -f "$out"/*.png
for scene in "${scenes[@]}"; do
    read -r -a words <<<"$scene"
    files=()
    for t in "${words[@]:1}"; do
        # vesko-capture names a frame by its time: 0.4 -> 00.400.png
        files+=("$frames/$(awk -v t="$t" 'BEGIN { ms = int(t * 1000 + 0.5); printf "%02d.%03d.png", ms / 1000, ms % 1000 }')")
    done
    # No date chunks, so that the same show gives the same bytes.
    convert "${files[@]}" -resize 320x240 +append -strip -define png:exclude-chunks=date,time "$out/${words[0]}.png"
done
ls -l "$out"
