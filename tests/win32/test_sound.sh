# The Windows sound stand-in under Wine, with Wine's own MP3 codec behind ACM:
# - the show's music, and a tone behind an ID3v2 tag larger than one of the decoder's input
#   chunks, decode to the length ffprobe gives them, within one MP3 frame;
# - the six calls and the player play the music to its end through an ALSA device that plays
#   into nothing, refilling their buffers on their own;
# - a missing file, a file that is no MP3, no MP3 codec and no sound device fail quietly.
# Usage: test_sound.sh sound_check.exe WINE_DIR HOST_BUILD_DIR
source "$(dirname "$0")/../support/harness.sh"
source "$(dirname "$0")/wine.sh"
takes exe:file wine_dir:dir build:build -- "$@"
wine_use "$WINE_DIR"
# A console program: no display needed, and none is wanted (nothing may show a window).
unset DISPLAY

make_data "$WORK"
cp "$EXE" "$WORK/sound_check.exe"
cd "$WORK"
music=$VESKO_SOUNDTRACK

ffmpeg -v error -f lavfi -i "sine=frequency=330:sample_rate=44100:duration=3" -ac 2 tone.wav
convert -size 170x170 xc: +noise Random cover.png
lame --quiet --ti cover.png --tt "vesko test" --add-id3v2 tone.wav tagged.mp3
tag_bytes=$(od -An -tu1 -j6 -N4 tagged.mp3 | awk '{ print ($1 * 2097152) + ($2 * 16384) + ($3 * 128) + $4 }')
log "tagged.mp3: ID3v2 tag of $tag_bytes bytes"
[ "$tag_bytes" -gt 65536 ] || fail "the ID3v2 tag is too small to prove anything"

frames_of() {
    ffprobe -v error -select_streams a:0 -show_entries stream=sample_rate -show_entries format=duration \
        -of default=noprint_wrappers=1 "$1" | awk -F= '/sample_rate/ { r = $2 } /duration/ { d = $2 }
        END { printf "%d\n", d * r + 0.5 }'
}

run() {
    echo "--- sound_check $*"
    timeout 150 wine sound_check.exe "$@" || flaw "sound_check $* (exit $?)"
}
run decode "$music" "$(frames_of "$music")"
run decode tagged.mp3 "$(frames_of tagged.mp3)"
run play "$music"
run refused not-there.mp3
run refused cover.png
# Wine's MP3 codec is the ACM driver l3codeca.acm; disabled, no codec takes the file.
WINEDLLOVERRIDES="$WINEDLLOVERRIDES;l3codeca.acm=d" run refused "$music"
mkdir -p no-sound-home
HOME=$WORK/no-sound-home run no-device "$music" 2>/dev/null
finish
