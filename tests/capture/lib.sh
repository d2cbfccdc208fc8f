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
