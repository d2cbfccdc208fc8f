#!/usr/bin/env bash
# How long vesko-capture takes to make the whole show's video, and where the time goes:
# 800x600 and 1920x1080, 60 frames a second, offscreen (no X server), as ./play makes it.
#
#   bash bench/capture/capture.sh [BUILD_DIR]      (about 6 minutes on an idle machine)
#
# For each size:
#  1. the video as a user makes it (`--timing`): wall-clock time from the process start, and
#     vesko-capture's own account from the first frame to the finished file (drawing, reading
#     back, handing frames to ffmpeg, ffmpeg finishing), with the CPU time of both processes;
#  2. the same run with a stand-in ffmpeg that drops the frames: drawing and reading back
#     alone, the fastest the capture could go with free encoding;
#  3. ffmpeg's CPU split into converting (BGRA to BT.709 4:2:0, bars) and encoding: ffmpeg's
#     filter, as vesko-capture gave it, timed alone on the frames kept by the stand-in (the show
#     at 5 frames a second), per frame, times the frames of run 1; encoding is the rest of
#     ffmpeg's CPU time in run 1. (The whole command on the same frames is timed too, for
#     reference: at 5 frames a second x264 finds less to reuse from frame to frame than at 60.)
source "$(dirname "$0")/../show/lib.sh"
here="$(cd "$(dirname "$0")" && pwd)"
bench_init "${1:-build}" vesko-capture "${VESKO_CAPTURE_PACKAGES[@]}" time
CAPTURE=$BENCH_PROGRAM
export CAPTURE_BENCH_FFMPEG
CAPTURE_BENCH_FFMPEG="$(command -v ffmpeg)" || fail "ffmpeg is missing (Debian: ffmpeg)"
unset DISPLAY WAYLAND_DISPLAY
work=$WORK
mkdir "$work/bin"
ln -s "$here/stand-in-ffmpeg" "$work/bin/ffmpeg"

# cpu_seconds <command...>: the command's user + system CPU time, its children included.
cpu_seconds() {
    /usr/bin/time -f '%U %S' -o "$work/time" "$@" >/dev/null 2>&1
    awk '{ printf "%.1f", $1 + $2 }' "$work/time"
}

measure() {  # measure <WxH>
    local size=$1
    echo "--- $size, 60 frames a second, the whole show"
    /usr/bin/time -f '%e' -o "$work/wall" "$CAPTURE" --timing --size "$size" --out "$work/show.mp4" 2>"$work/log" ||
        fail "capture failed: $(cat "$work/log")"
    echo "video: $(grep -o '[0-9]* frames at .*' "$work/log")"
    local shown
    shown=$(grep -o '[0-9]* frames at' "$work/log" | cut -d' ' -f1)
    echo "wall-clock, process start to finished file: $(cat "$work/wall") s"
    grep -E 'from the first frame|CPU time' "$work/log" | sed 's/^vesko-capture: //'
    local ffmpeg_cpu
    ffmpeg_cpu=$(grep 'CPU time' "$work/log" | grep -o 'ffmpeg [0-9.]* s$' | awk '{ print $2 }')

    PATH="$work/bin:$PATH" "$CAPTURE" --timing --size "$size" --out "$work/dropped.mp4" 2>"$work/log" ||
        fail "capture without encoding failed: $(cat "$work/log")"
    echo "frames dropped, no encoding: $(grep 'from the first frame' "$work/log" | sed 's/^vesko-capture: //')"
    grep 'CPU time' "$work/log" | sed 's/^vesko-capture: /frames dropped, no encoding: /; s/, ffmpeg.*//'

    CAPTURE_BENCH_FRAMES="$work/frames.raw" CAPTURE_BENCH_COMMAND="$work/command" PATH="$work/bin:$PATH" \
        "$CAPTURE" --fps 5 --size "$size" --out "$work/kept.mp4" 2>"$work/log" ||
        fail "capture for the sample failed: $(cat "$work/log")"
    local frames video_size filter
    mapfile -t command <"$work/command"
    video_size=$(awk 'previous == "-video_size" { print } { previous = $0 }' "$work/command")
    filter=$(awk 'previous == "-vf" { print } { previous = $0 }' "$work/command")
    frames=$(awk -v bytes="$(stat -c %s "$work/frames.raw")" -v size="$video_size" \
        'BEGIN { split(size, d, "x"); print bytes / (d[1] * d[2] * 4) }')
    # The command as vesko-capture gave it, reading the kept frames, without the sound.
    local replay=() i
    for ((i = 0; i < ${#command[@]}; i++)); do
        case "${command[i]}" in
            pipe:0) replay+=("$work/frames.raw") ;;
            -t | -af | -map | -c:a | -b:a | -ar | -ac) i=$((i + 1)) ;;
            -i) if [ "${command[i + 1]}" = pipe:0 ]; then replay+=(-i); else i=$((i + 1)); fi ;;
            *) replay+=("${command[i]}") ;;
        esac
    done
    replay[0]="$CAPTURE_BENCH_FFMPEG"
    replay[${#replay[@]} - 1]="$work/replay.mp4"
    local converting encoding
    converting=$(cpu_seconds "$CAPTURE_BENCH_FFMPEG" -nostdin -v error -f rawvideo -pix_fmt bgra -video_size "$video_size" \
        -framerate 5 -i "$work/frames.raw" -vf "$filter" -f null -)
    encoding=$(cpu_seconds "${replay[@]}")
    awk -v n="$frames" -v c="$converting" -v e="$encoding" -v total="$ffmpeg_cpu" -v shown="$shown" 'BEGIN {
        printf "ffmpeg on %d kept frames: converting %.2f ms of CPU a frame; converting and encoding %.2f ms\n", n, c * 1000 / n, e * 1000 / n
        printf "ffmpeg in run 1: %.1f s of CPU = converting %.1f s (%.2f ms a frame x %d) + encoding and the rest %.1f s\n", total, c * shown / n, c * 1000 / n, shown, total - c * shown / n
    }'
    rm -f "$work/frames.raw"
}

bench_machine
measure 800x600
measure 1920x1080
bench_machine
