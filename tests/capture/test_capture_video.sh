# --out: an H.264 MP4 as long as the show (within one frame), with the soundtrack cut to it.
source "$(dirname "$0")/lib.sh"
# The music is longer than the show: the video's sound must be cut to the picture.
music=$(duration "$VESKO_SOUNDTRACK")
between "$music" "$VESKO_SHOW_END" 1000 || fail "the music lasts $music s, no longer than the show: the case would prove nothing"

fps=60
"$CAPTURE" --out show.mp4 2>video.log || fail "capture failed: $(cat video.log)"
[ ! -e show.mp4.partial ] || fail "the partial file was left behind"
frame=$(awk -v f=$fps 'BEGIN { print 1 / f }')
length=$(duration show.mp4)
within "$length" "$VESKO_SHOW_END" "$frame" || fail "video lasts $length s, not $VESKO_SHOW_END s within a frame"
[ "$(probe show.mp4 v:0 stream=codec_name)" = h264 ] || fail "video is not H.264"
[ "$(probe show.mp4 v:0 stream=width,height | paste -sd x)" = 800x600 ] || fail "video is not 800x600"
[ "$(probe show.mp4 v:0 stream=r_frame_rate)" = "$fps/1" ] || fail "video is not at $fps frames a second"
check_delivery show.mp4 $fps 800x600
frames=$(probe show.mp4 v:0 stream=nb_frames)
[ "$frames" -eq "$(expected_frames $fps)" ] || fail "$frames frames, expected $(expected_frames $fps)"
audio=$(probe show.mp4 a:0 stream=duration)
[ -n "$audio" ] || fail "no audio stream"
within "$audio" "$VESKO_SHOW_END" "$frame" || fail "sound lasts $audio s, not the show's $VESKO_SHOW_END s"
grep -q "show.mp4: $frames frames" video.log || fail "no closing report: $(cat video.log)"

# Picture in step with the sound: frame 22 (0.367 s) comes before the first band of the opening
# picture (0.37 s), frame 23 (0.383 s) shows it; the last frame is the credits, not the black
# frame in which the program quits.
ffmpeg -nostdin -v error -i show.mp4 -vf 'select=eq(n\,22)+eq(n\,23)+eq(n\,'$((frames - 1))')' -vsync 0 at%d.png
top_mean() { convert "$1" -crop 800x116+0+2 +repage -format '%[fx:mean]' info:; }
awk -v m="$(top_mean at1.png)" 'BEGIN { exit !(m < 0.02) }' || fail "frame 22 already shows the first band"
convert "$VESKO_BAND_PICTURE" -resize '800x600!' reference.png
band_shows at2.png 0 reference.png || fail "frame 23 shows $(band_means at2.png 0), not the first band's $(band_means reference.png 0)"
awk -v m="$(convert at3.png -format '%[fx:mean]' info:)" 'BEGIN { exit !(m > 0.05) }' || fail "the last frame is black"

# Music shorter than the show: the picture keeps its length and the sound is padded to it.
ffmpeg -nostdin -v error -f lavfi -i sine=frequency=330:duration=20 -ac 2 -ar 44100 short.wav
lame --quiet short.wav "$VESKO_SOUNDTRACK"
"$CAPTURE" --fps 5 --out short.mp4 2>short.log || fail "capture with short music failed: $(cat short.log)"
picture=$(probe short.mp4 v:0 stream=duration)
within "$picture" "$VESKO_SHOW_END" 0.2 || fail "with short music the picture lasts $picture s"
within "$(probe short.mp4 a:0 stream=duration)" "$picture" 0.2 || fail "with short music the sound is not padded to the picture"

# Without the music the video is still made, silent, and the log says why.
rm "$VESKO_SOUNDTRACK"
"$CAPTURE" --fps 5 --out silent.mp4 2>silent.log || fail "capture without music failed: $(cat silent.log)"
grep -qF "$VESKO_SOUNDTRACK cannot be read" silent.log || fail "no word about the missing music: $(cat silent.log)"
[ -z "$(probe silent.mp4 a stream=index)" ] || fail "a silent video has an audio stream"
silent=$(duration silent.mp4)
within "$silent" "$VESKO_SHOW_END" 0.2 || fail "silent video lasts $silent s"
finish "video $length s, $frames frames, sound $audio s"
