# The capture scripts' own part of the harness: bash test_x.sh <vesko-capture> <build dir>. Each
# works in WORK, which holds a copy of the build's data, with offscreen GL whatever the caller's
# environment (the test of a real X server starts its own).
source "$(dirname "${BASH_SOURCE[0]}")/../support/harness.sh"
takes capture:program build:build -- "$@"
cd "$WORK"
make_data "$WORK"
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER

probe() {  # probe <file> <stream selector> <entries>: the values, one a line
    ffprobe -v error -select_streams "$2" -show_entries "$3" -of default=noprint_wrappers=1:nokey=1 "$1"
}
duration() { ffprobe -v error -show_entries format=duration -of default=nw=1:nk=1 "$1"; }
within() {  # within <value> <target> <tolerance>
    near "$1" "$2" "$3" "$3"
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
    local frame length
    frame=$(awk -v f="$fps" 'BEGIN { print 1 / f }')
    length=$(duration "$video")
    within "$length" "$VESKO_SHOW_END" "$frame" || fail "$video lasts $length s, not $VESKO_SHOW_END s within a frame"
    # Players and sites start before the whole file has arrived only with the index in front.
    got=$(ffprobe -v trace "$video" 2>&1 | grep -o "type:'\(moov\|mdat\)' parent:'root'" | head -1)
    [ "$got" = "type:'moov' parent:'root'" ] || fail "$video: the index (moov) is not before the data"
}

# expected_frames <fps>: the frames of a run, every k with round(k * 1000 / fps) ms at or before
# the end of the last scene.
expected_frames() {
    awk -v fps="$1" -v show="$VESKO_SHOW_END" 'BEGIN {
        n = 0
        while (int((n * 2000 + fps) / (2 * fps)) <= show * 1000 + 0.5) n++
        print n
    }'
}

# frame_file <seconds>: the name --at gives the frame at that time: 0.4 -> 00.400.png
frame_file() { awk -v t="$1" 'BEGIN { ms = int(t * 1000 + 0.5); printf "%02d.%03d.png", ms / 1000, ms % 1000 }'; }

# band_means <png> <band 0..4>: the band's mean R, G, B (0 to 1), two rows clear of its edges,
# in an 800x600 frame of the opening scene, which uncovers its picture in five bands.
band_means() {
    convert "$1" -crop 800x116+0+$(($2 * 120 + 2)) +repage -format '%[fx:mean.r] %[fx:mean.g] %[fx:mean.b]' info:
}
# band_shows <png> <band> <reference png>: the band shows the matching band of the reference
# (its colours within 4 per cent).
band_shows() {
    awk -v got="$(band_means "$1" "$2")" -v want="$(band_means "$3" "$2")" 'BEGIN {
        split(got, g, " "); split(want, w, " ")
        for (i = 1; i <= 3; i++) if (g[i] - w[i] > 0.04 || w[i] - g[i] > 0.04) exit 1
    }'
}
