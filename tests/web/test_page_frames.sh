# The page's frames against the Linux build's: at one time in each scene, the clock stepped 1/60 s
# a frame on both sides (the page's hook and vesko-capture), the show left to end by itself.
#
# The bound: the two renderers (Chromium's SwiftShader through the fixedgl layer, and Mesa's
# llvmpipe) light, sample textures and rasterise edges and wide lines each a little their own
# way; Firefox and WebKit draw with Mesa as the Linux build does, and come closer. Measured at these times: a mean difference of at most 0.0017 (of full scale) and at most
# 927 pixels more than 10% apart (the tree's wide lines, at 40 s). One frame of the show's own
# motion changes 0.0025 to 0.0145 and 900 to 30,000 pixels at the same times, so a page a frame
# early or late, or drawing wrongly, is caught while the renderers' own differences pass.
source "$(dirname "$0")/lib.sh"
times=(1.7 10 25 40 56)
max_mean=0.003
max_pixels=4800  # 1% of 800x600

for i in "${!times[@]}"; do
    between "${times[i]}" "${VESKO_SCENE_STARTS[i]}" "${VESKO_SCENE_ENDS[i]}" ||
        fail "${times[i]} s is not in scene $((i + 1)) (${VESKO_SCENE_STARTS[i]} to ${VESKO_SCENE_ENDS[i]} s)"
done
list=$(IFS=,; echo "${times[*]}")
(cd "$BUILD_DIR" && ./vesko-capture --frames "$WORK/linux" --at "$list") 2>"$WORK/capture.log" ||
    fail "vesko-capture: $(tail -n 3 "$WORK/capture.log")"
page_check plays "$list"

for t in "${times[@]}"; do
    name=$(printf '%06.3f' "$t")
    web=$WORK/page/$(printf '%.3f' "$t").rgba
    [ -f "$web" ] || { flaw "no frame from the page at $t s"; continue; }
    convert -size 800x600 -depth 8 "rgba:$web" -flip -alpha off "$WORK/web-$name.png"
    mean=$(compare -metric MAE "$WORK/web-$name.png" "$WORK/linux/$name.png" null: 2>&1 | sed -E 's/.*\((.*)\)/\1/' || true)
    pixels=$(compare -metric AE -fuzz 10% "$WORK/web-$name.png" "$WORK/linux/$name.png" null: 2>&1 || true)
    log "$t s: mean difference $mean, $pixels pixels more than 10% apart"
    between "$mean" 0 "$max_mean" || flaw "$t s: the page's frame differs from Linux's by $mean on average (bound $max_mean)"
    [ "$pixels" -le "$max_pixels" ] 2>/dev/null || flaw "$t s: $pixels pixels differ by more than 10% (bound $max_pixels)"
done
finish
