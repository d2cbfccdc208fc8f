# --at through the real scenes: each PNG shows what its scene draws at that moment.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
# The show's own data when the build has made it, else pictures made here.
if [ -f "$BUILD_DIR/data/part1.bmp" ]; then
    ln -s "$BUILD_DIR/data" data
else
    make_fixture "$WORK"
fi

# mean_rgb <png> <band 0..4>: the band's mean R, G, B (0 to 1), two rows clear of its edges.
band_means() {
    convert "$1" -crop 800x116+0+$(($2 * 120 + 2)) +repage -format '%[fx:mean.r] %[fx:mean.g] %[fx:mean.b]' info:
}
band_max() {
    convert "$1" -crop 800x116+0+$(($2 * 120 + 2)) +repage -format '%[max]' info:
}
# The band shows the matching band of the picture (its colours within 4 per cent).
band_shows_picture() {
    local got want
    got=$(band_means "$1" "$2")
    want=$(band_means reference.png "$2")
    awk -v got="$got" -v want="$want" 'BEGIN {
        split(got, g, " "); split(want, w, " ")
        for (i = 1; i <= 3; i++) if (g[i] - w[i] > 0.04 || w[i] - g[i] > 0.04) exit 1
    }'
}

# The opening picture uncovered in five bands at 0.37, 0.555, 1.111, 1.295 and 1.64 s. At 1000
# frames a second every millisecond is a frame, so a clock one millisecond early or late
# shows here.
convert data/part1.bmp -resize '800x600!' reference.png
"$CAPTURE" --fps 1000 --frames band --at 0.369,0.37,0.5,1.639,1.64,1.7,2.962 2>band.log || fail "band run: $(cat band.log)"
check_bands() {  # check_bands <png> <bands lit>
    local band
    for band in 0 1 2 3 4; do
        if [ "$band" -lt "$2" ]; then
            band_shows_picture "$1" "$band" || fail "$1: band $band shows $(band_means "$1" $band), not the picture's $(band_means reference.png $band)"
        else
            [ "$(band_max "$1" "$band")" = 0 ] || fail "$1: band $band is not black"
        fi
    done
}
check_bands band/00.369.png 0
check_bands band/00.370.png 1
check_bands band/00.500.png 1
check_bands band/01.639.png 4
check_bands band/01.640.png 5
check_bands band/01.700.png 5
# The scene's last frame: at its end time exactly it is still drawn.
check_bands band/02.962.png 5
echo "scenes: band reveal as the picture says"
