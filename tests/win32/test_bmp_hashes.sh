#!/usr/bin/env bash
# The picture loader gives the same result on both targets. Pictures nobody here wrote: every
# file of the BMP suite, every picture of the show's data folder, every BMP encoding
# ImageMagick writes at a spread of widths, and the irregular pictures of irregular_bmps; each
# decoded by the Linux build (the stand-in's DIB conversion) and by the Windows build under
# Wine (the system's SetDIBits), must print identical lines: same size and pixel hash, or the
# same refusal.
# Usage: test_bmp_hashes.sh bmp_hashes.exe LINUX_BMP_HASHES LINUX_IRREGULAR_BMPS SUITE_DIR WINE_DIR HOST_BUILD_DIR
source "$(dirname "$0")/../support/harness.sh"
source "$(dirname "$0")/wine.sh"
takes exe:file host:file irregular:file suite:dir wine_dir:dir build:build -- "$@"
for program in "$HOST" "$IRREGULAR"; do
    # Without its other half there is no comparison: that is a failure, not a pass.
    [ -x "$program" ] || fail "no Linux program at $program (build the Linux tests there first)"
done
wine_use "$WINE_DIR"
start_xvfb 1024x768

work=$WORK
make_data "$work"
cp "$EXE" "$work/bmp_hashes.exe"

# All of the suite, the files it expects a reader to refuse too: Windows decides those as well.
mapfile -t suite_files < <(awk -F'\t' 'NR > 1 { print $1 }' "$SUITE/MANIFEST.tsv")
[ "${#suite_files[@]}" -gt 80 ] || fail "only ${#suite_files[@]} files in the suite's manifest"
data_files=("${VESKO_PICTURES[@]#data/}")

# Every encoding ImageMagick writes: core, info and V5 headers; run-length and plain; two,
# sixteen and 256 colours, grey and true colour; at widths with every remainder of a row's
# bytes and pixels.
magick=$work/magick
mkdir -p "$magick"
for width in 1 2 3 4 5 6 7 8 9 31 97 256; do
    convert -size "${width}x9" -seed 17 plasma:fractal "$magick/source.png"
    for format in BMP2 BMP3 BMP; do
        for compress in RLE None; do
            for colours in 2 16 256; do
                convert "$magick/source.png" -colors "$colours" -type Palette -compress "$compress" \
                    "$format:$magick/$format-$compress-$colours-$width.bmp"
            done
            convert "$magick/source.png" -colorspace Gray -type Palette -compress "$compress" \
                "$format:$magick/$format-$compress-grey-$width.bmp"
        done
        convert "$magick/source.png" -type TrueColor "$format:$magick/$format-rgb-$width.bmp"
    done
done
rm "$magick/source.png"
mapfile -t magick_files < <(cd "$magick" && ls -- *.bmp)

mkdir -p "$work/irregular"
mapfile -t irregular_files < <("$IRREGULAR" "$work/irregular")
[ "${#irregular_files[@]}" -gt 100 ] || fail "irregular_bmps wrote only ${#irregular_files[@]} files"

# Excused: the only pictures where Wine's SetDIBits gives other colours than the suite's
# reference pictures, which the Linux conversion matches. Wine widens bit-field channels of 1
# to 3 bits by repeating their bits only once (a 2-bit 3 becomes 240, not full-scale 255) and
# cuts channels wider than 8 bits to their top 8 bits where the reference rounds. Full scale
# staying full scale is the sound result, and no common encoder writes such channels (5-5-5,
# 5-6-5 and 8-8-8 masks agree exactly). These files may differ; no other may.
known_wine_differences=(
    q/rgb16-231.bmp
    q/rgb16-3103.bmp
    q/rgb32-111110.bmp
    q/rgb32-7187.bmp
)

compared=0
refused=0
compare() {
    local name=$1 dir=$2
    shift 2
    (cd "$dir" && SDL_VIDEODRIVER=offscreen "$HOST" "$@") >"$work/$name.linux"
    (cd "$dir" && timeout 120 wine "$work/bmp_hashes.exe" "$@" | tr -d '\r') >"$work/$name.windows"
    echo "$name: $(grep -vc ' refused: ' "$work/$name.linux") of $# decoded on Linux," \
        "$(grep -vc ' refused: ' "$work/$name.windows") under Wine"
    compared=$((compared + $#))
    refused=$((refused + $(grep -c ' refused: ' "$work/$name.windows" || true)))
    [ "$(wc -l <"$work/$name.linux")" -eq "$#" ] || flaw "$name: not one Linux line per file"
    [ "$(wc -l <"$work/$name.windows")" -eq "$#" ] || flaw "$name: not one Wine line per file"
    local differing unexpected
    differing=$(diff "$work/$name.linux" "$work/$name.windows" | sed -n 's/^[<>] \([^ ]*\) .*/\1/p' | sort -u || true)
    unexpected=$(grep -v -x -F -f <(printf '%s\n' "${known_wine_differences[@]}") <<<"$differing" || true)
    if [ -n "$differing" ]; then
        echo "$name: differing:" $differing
    fi
    if [ -n "$unexpected" ]; then
        diff -u "$work/$name.linux" "$work/$name.windows" || true
        flaw "$name: the lists differ for" $unexpected
    fi
}
compare bmpsuite "$SUITE" "${suite_files[@]}"
compare data "$work/data" "${data_files[@]}"
compare magick "$magick" "${magick_files[@]}"
compare irregular "$work/irregular" "${irregular_files[@]}"
finish "$compared files compared, $refused refused by Windows"
