# --size 1920x1080: the show drawn at 1440x1080 between two black bars of 240 pixels, in PNG
# files and in the video, and the same pictures as at 800x600.
source "$(dirname "$0")/lib.sh"

# One time in each scene. Ten frames a second keeps the runs short; both runs draw the same
# frames, so the per-draw animations are at the same step in both.
times=(1 10 25 40 59)
at=$(IFS=,; echo "${times[*]}")
"$CAPTURE" --fps 10 --size 1920x1080 --frames hd --at "$at" 2>hd.log || fail "1920x1080 run: $(cat hd.log)"
"$CAPTURE" --fps 10 --frames sd --at "$at" 2>sd.log || fail "800x600 run: $(cat sd.log)"

# rmse <a> <b>: root mean square difference, 0 to 1 (compare exits 1 when the images differ).
rmse() { { compare -metric RMSE "$1" "$2" null: 2>&1 || true; } | sed 's/.*(\(.*\))/\1/'; }
max_of() { convert "$1" -crop "$2" +repage -format '%[fx:maxima]' info:; }
for t in "${times[@]}"; do
    name=$(printf '%02d.000.png' "$t")
    [ "$(identify -format %wx%h "hd/$name")" = 1920x1080 ] || fail "hd/$name is $(identify -format %wx%h "hd/$name")"
    for bar in 240x1080+0+0 240x1080+1680+0; do
        [ "$(max_of "hd/$name" $bar)" = 0 ] || fail "hd/$name: the bar $bar is not black"
    done
    convert "hd/$name" -crop 1440x1080+240+0 +repage -resize '800x600!' "small-$name"
done
# Drawn at 1440x1080 and scaled down, a frame differs from the 800x600 one by its edges
# (rasterised at another size, then filtered down) and by texture filtering: measured 0.002 to
# 0.010 RMSE, bound 0.03. The tree's lines keep their width in pixels, so at 1440x1080 they are
# thinner against the picture: 0.072 measured, bound 0.1. A frame of another scene is 0.2 or
# more away, so each frame must also be more than twice as close to its own moment as to any
# other.
declare -A bound=([1]=0.03 [10]=0.03 [25]=0.03 [40]=0.1 [59]=0.03)
for t in "${times[@]}"; do
    name=$(printf '%02d.000.png' "$t")
    own=$(rmse "small-$name" "sd/$name")
    awk -v d="$own" -v b="${bound[$t]}" 'BEGIN { exit !(d < b) }' ||
        fail "$name: 1440x1080 scaled down is $own from the 800x600 frame, over ${bound[$t]}"
    for other in "${times[@]}"; do
        [ "$other" = "$t" ] && continue
        far=$(rmse "small-$name" "sd/$(printf '%02d.000.png' "$other")")
        awk -v d="$far" -v n="$own" 'BEGIN { exit !(d > 2 * n) }' ||
            fail "$name is as close to the frame at $other s ($far) as to its own ($own)"
    done
done

# The video: every frame 1920x1080 with the same bars, in the format video sites take.
"$CAPTURE" --fps 10 --size 1920x1080 --out hd.mp4 2>video.log || fail "1920x1080 video: $(cat video.log)"
check_delivery hd.mp4 10 1920x1080
[ "$(probe hd.mp4 v:0 stream=nb_frames)" -eq "$(expected_frames 10)" ] || fail "hd.mp4: $(probe hd.mp4 v:0 stream=nb_frames) frames"
# Bars, in every frame of the video: the darkest and brightest luma of each frame (signalstats).
# Black in video range is 16 and decodes to 0. x264 predicts the bars' blocks from their
# neighbours and quantises what is left, so a level may stray (measured: 16 to 17 away from
# the picture); its deblocking filter may touch the 3 columns next to the picture's edge
# (measured 12 to 21 in the 8 columns there). A bar that showed any of the picture would be far
# brighter.
bar_luma() {  # bar_luma <crop w:h:x:y>: "darkest brightest" over all frames
    ffprobe -v error -f lavfi "movie=hd.mp4,crop=$1,signalstats" \
        -show_entries frame_tags=lavfi.signalstats.YMIN,lavfi.signalstats.YMAX -of csv=p=0 |
        awk -F, 'NR == 1 || $1 < lo { lo = $1 } NR == 1 || $2 > hi { hi = $2 } END { print lo, hi }'
}
luma_within() {  # luma_within <crop> <lowest> <highest>
    local lo hi
    read -r lo hi <<<"$(bar_luma "$1")"
    [ "$lo" -ge "$2" ] && [ "$hi" -le "$3" ] || fail "hd.mp4: the bar $1 spans luma $lo to $hi, not $2 to $3"
}
luma_within 232:1080:0:0 14 18
luma_within 232:1080:1688:0 14 18
luma_within 8:1080:232:0 8 24
luma_within 8:1080:1680:0 8 24
# The picture in the video is the PNG's, through the encoder.
selected=$(for t in "${times[@]}"; do printf 'eq(n\\,%d)+' $((t * 10)); done)
ffmpeg -nostdin -v error -i hd.mp4 -vf "select=${selected%+}" -vsync 0 video%d.png
i=1
for t in "${times[@]}"; do
    name=$(printf '%02d.000.png' "$t")
    d=$(rmse "video$i.png" "hd/$name")
    awk -v d="$d" 'BEGIN { exit !(d < 0.03) }' || fail "video frame at $t s is $d from the PNG frame"
    i=$((i + 1))
done
finish "1440x1080 between black bars, close to 800x600 in every scene, video as sites want it"
