# Shared by the capture test scripts: bash test_x.sh <vesko-capture> <build-dir>
set -euo pipefail

CAPTURE=$(realpath "$1")
BUILD_DIR=$(realpath "$2")
# The last scene ends 62.203 s after the music starts.
SHOW_SECONDS=62.203

WORK=$(mktemp -d "${TMPDIR:-/tmp}/vesko-capture-test.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
# Offscreen GL whatever the caller's environment; the test of a real X server sets its own.
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

probe() {  # probe <file> <stream selector> <entries>: the values, one a line
    ffprobe -v error -select_streams "$2" -show_entries "$3" -of default=noprint_wrappers=1:nokey=1 "$1"
}
within() {  # within <value> <target> <tolerance>
    awk -v v="$1" -v t="$2" -v d="$3" 'BEGIN { exit !(v >= t - d && v <= t + d) }'
}

# check_delivery <video> <fps> <WxH>: what video sites and party rules ask for (docs/capture.md):
# H.264 High at level 4.2 in 4:2:0 with BT.709 colours, AAC-LC stereo at 48 kHz and 192 kbit/s,
# the index before the data, as long as the show within one frame.
check_delivery() {
    local video=$1 fps=$2 size=$3
    local got
    got=$(probe "$video" v:0 stream=codec_name,profile,level,pix_fmt,color_space,color_range | paste -sd' ')
    # In ffprobe's own order: codec, profile, pixel format, level, range, matrix.
    [ "$got" = "h264 High yuv420p 42 tv bt709" ] || fail "$video: video stream is '$got'"
    [ "$(probe "$video" v:0 stream=width,height | paste -sd x)" = "$size" ] || fail "$video is not $size"
    [ "$(probe "$video" v:0 stream=r_frame_rate)" = "$fps/1" ] || fail "$video is not at $fps frames a second"
    got=$(probe "$video" a:0 stream=codec_name,profile,sample_rate,channels | paste -sd' ')
    [ "$got" = "aac LC 48000 2" ] || fail "$video: sound stream is '$got'"
    # AAC's rate is an average over the stream: a few per cent either way.
    within "$(probe "$video" a:0 stream=bit_rate)" 192000 10000 || fail "$video: sound at $(probe "$video" a:0 stream=bit_rate) bit/s"
    local frame duration
    frame=$(awk -v f="$fps" 'BEGIN { print 1 / f }')
    duration=$(ffprobe -v error -show_entries format=duration -of default=nw=1:nk=1 "$video")
    within "$duration" "$SHOW_SECONDS" "$frame" || fail "$video lasts $duration s, not $SHOW_SECONDS s within a frame"
    # Players and sites start before the whole file has arrived only with the index in front.
    got=$(ffprobe -v trace "$video" 2>&1 | grep -o "type:'\(moov\|mdat\)' parent:'root'" | head -1)
    [ "$got" = "type:'moov' parent:'root'" ] || fail "$video: the index (moov) is not before the data"
}

# Frames in a run at $1 frames a second: every k with round(k * 1000 / fps) ms <= 62203 ms.
expected_frames() {
    awk -v fps="$1" -v show="$SHOW_SECONDS" 'BEGIN {
        n = 0
        while (int((n * 2000 + fps) / (2 * fps)) <= show * 1000 + 0.5) n++
        print n
    }'
}

# A data folder made here, not by the show's own generator: BMPs in a few encodings drawn by
# ImageMagick and a lame-encoded tone a little longer than the show.
make_fixture() {
    local dir=$1/data
    mkdir -p "$dir"
    convert -size 256x256 gradient:'#ff8000-#0040ff' BMP3:"$dir/part1.bmp"
    convert -size 256x256 gradient:'#204020-#80ff80' -type palette BMP3:"$dir/part2back.bmp"
    convert -size 256x256 xc:'#303090' BMP3:"$dir/part3back.bmp"
    local i
    for i in 0 1 2 3 4 5 6 7 8; do
        convert -size 128x128 xc:"rgb($((i * 28)),200,$((255 - i * 28)))" BMP3:"$dir/vipcard$i.bmp"
    done
    convert -size 128x256 gradient:yellow-red BMP3:"$dir/part3revival.bmp"
    convert -size 256x256 gradient:white-black -type palette BMP3:"$dir/part4line.bmp"
    # Greetings and credits differ in shape, not only in colour: one runs down, one across.
    convert -size 256x256 gradient:cyan-magenta BMP3:"$dir/part6greets.bmp"
    convert -size 256x256 gradient:orange-purple -rotate 90 BMP3:"$dir/part6credits.bmp"
    ffmpeg -nostdin -v error -f lavfi -i sine=frequency=440:duration=65 -ac 2 -ar 44100 "$1/tone.wav"
    lame --quiet "$1/tone.wav" "$dir/zik.mp3"
    rm "$1/tone.wav"
}

# show_data_or_fixture: a data/ folder in the current one: the show's own data when the build has
# made it (the pictures the scenes really show), else the fixture above.
show_data_or_fixture() {
    if [ -f "$BUILD_DIR/data/part1.bmp" ]; then
        ln -s "$BUILD_DIR/data" data
    else
        make_fixture "$PWD"
    fi
}
