# --at through the real scenes: each PNG shows what its scene draws at that moment.
source "$(dirname "$0")/lib.sh"

# The opening picture uncovered in five bands at 0.37, 0.555, 1.111, 1.295 and 1.64 s. At 1000
# frames a second every millisecond is a frame, so a clock one millisecond early or late
# shows here.
convert "$VESKO_BAND_PICTURE" -resize '800x600!' reference.png
end=${VESKO_SCENE_ENDS[0]}
"$CAPTURE" --fps 1000 --frames band --at "0.369,0.37,0.5,1.639,1.64,1.7,$end" 2>band.log || fail "band run: $(cat band.log)"
band_max() {
    convert "$1" -crop 800x116+0+$(($2 * 120 + 2)) +repage -format '%[max]' info:
}
check_bands() {  # check_bands <png> <bands lit>
    local band
    for band in 0 1 2 3 4; do
        if [ "$band" -lt "$2" ]; then
            band_shows "$1" "$band" reference.png || fail "$1: band $band shows $(band_means "$1" $band), not the picture's $(band_means reference.png $band)"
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
check_bands "band/$(frame_file "$end")" 5

# One frame in each later scene, told apart by the picture that scene shows.
"$CAPTURE" --frames later --at 10,25,35,53,59 2>later.log || fail "later scenes run: $(cat later.log)"
# means <image> [crop]: mean R, G, B of the image (or of the crop of it), 0 to 1.
means() {
    convert "$1" ${2:+-crop "$2" +repage} -format '%[fx:mean.r] %[fx:mean.g] %[fx:mean.b]' info:
}
close() {  # close "<r g b>" "<r g b>" <tolerance>
    awk -v a="$1" -v b="$2" -v d="$3" 'BEGIN {
        split(a, x, " "); split(b, y, " ")
        for (i = 1; i <= 3; i++) if (x[i] - y[i] > d || y[i] - x[i] > d) exit 1
    }'
}
# A full-window picture: its texture cell of a 2 by 2 atlas (lower left, as texture rows run
# bottom up), stretched to the window and scaled by the share the scene adds.
convert "$VESKO_SPHERE_BACKDROP" -resize '800x600!' sphere.png
convert "$VESKO_CARD_BACKDROP" -resize '800x600!' cards.png
cell() {  # cell <bmp> <share> <out>
    convert "$1" -gravity SouthWest -crop 50%x50%+0+0 +repage -resize '800x600!' -evaluate multiply "$2" "$3"
}
cell "$VESKO_TREE_OVERLAY" 0.4 tree.png
cell "$VESKO_GREETS_PICTURE" 0.5 greets.png
cell "$VESKO_CREDITS_PICTURE" 0.5 credits.png

# Sphere and cubes at 10 s: its backdrop fills the corners around the objects.
for corner in 80x80+0+0 80x80+720+520; do
    close "$(means later/10.000.png $corner)" "$(means sphere.png $corner)" 0.015 ||
        fail "10 s: corner $corner is $(means later/10.000.png $corner), not the sphere scene's backdrop"
done
# Spinning cards at 25 s: its own backdrop, below the banner and beside the card.
close "$(means later/25.000.png 80x80+0+520)" "$(means cards.png 80x80+0+520)" 0.015 ||
    fail "25 s: $(means later/25.000.png 80x80+0+520) is not the card scene's backdrop"
# Branching tree at 35 s, before the tree grows (38.431 s): only 0.4 of the overlay's first cell
# (frame 35 x 16 = 560, a multiple of 4).
close "$(means later/35.000.png)" "$(means tree.png)" 0.01 ||
    fail "35 s: $(means later/35.000.png), not the tree scene's overlay $(means tree.png)"
# Greetings until 56.279 s, then the credits (frames 53 x 32 and 59 x 32, multiples of 4).
# The grids ripple underneath, so the picture is told by its likeness (normalised
# cross-correlation), which must be clearly the closer one.
likeness() { compare -metric NCC "$1" "$2" null: 2>&1; }
shows() {  # shows <frame> <picture it must show> <picture it must not>
    awk -v yes="$(likeness "$1" "$2")" -v no="$(likeness "$1" "$3")" 'BEGIN { exit !(yes > no + 0.15) }'
}
shows later/53.000.png greets.png credits.png || fail "53 s does not show the greetings"
shows later/59.000.png credits.png greets.png || fail "59 s does not show the credits"
finish "band reveal as the picture says, each later scene shows its own pictures"
