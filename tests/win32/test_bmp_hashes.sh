#!/usr/bin/env bash
# The picture loader gives the same result on both targets: every file the BMP suite marks
# "decode", and every picture of the show's data folder, decoded by the Linux build (the
# stand-in's DIB conversion) and by the Windows build under Wine (the system's SetDIBits),
# must print identical lines: same size and pixel hash, or the same refusal.
# Usage: test_bmp_hashes.sh bmp_hashes.exe LINUX_BMP_HASHES SUITE_DIR WINE_DIR
set -euo pipefail
exe=$(realpath "$1")
host=$(realpath -m "$2")
suite=$(realpath "$3")
WINE_DIR=$4
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -x "$host" ]; then
    # Without its other half there is no comparison: that is a failure, not a pass.
    echo "FAILED: no Linux bmp_hashes at $host to compare with (build the Linux tests there first)"
    exit 1
fi
source "$here/wine.sh"
start_display

work=$WINE_DIR/bmp
rm -rf "$work"
mkdir -p "$work"
cp "$exe" "$work/bmp_hashes.exe"

mapfile -t suite_files < <(awk -F'\t' 'NR > 1 && $11 == "decode" { print $1 }' "$suite/MANIFEST.tsv")
[ "${#suite_files[@]}" -gt 40 ] || fail "only ${#suite_files[@]} decode files in the manifest"
mapfile -t data_files < <(cd "$WINE_DIR/data" && ls -- *.bmp)

# Where Wine's own SetDIBits is known to differ from the suite's reference pictures, which the
# Linux conversion matches: bit-field channels of 1 to 3 bits are widened by repeating their
# bits only once (a 2-bit 3 becomes 240, not 255), and channels wider than 8 bits are cut to
# their top 8 bits where the reference rounds. These files may differ; no other may.
known_wine_differences=(
    q/rgb16-231.bmp
    q/rgb16-3103.bmp
    q/rgb32-111110.bmp
    q/rgb32-7187.bmp
)

status=0
compare() {
    local name=$1 dir=$2
    shift 2
    (cd "$dir" && SDL_VIDEODRIVER=offscreen "$host" "$@") >"$work/$name.linux"
    (cd "$dir" && timeout 120 wine "$work/bmp_hashes.exe" "$@" | tr -d '\r') >"$work/$name.windows"
    echo "$name: $(grep -vc ' refused: ' "$work/$name.linux") of $# decoded on Linux," \
        "$(grep -vc ' refused: ' "$work/$name.windows") under Wine"
    [ "$(wc -l <"$work/$name.linux")" -eq "$#" ] || { echo "FAILED: $name: not one Linux line per file"; status=1; }
    [ "$(wc -l <"$work/$name.windows")" -eq "$#" ] || { echo "FAILED: $name: not one Wine line per file"; status=1; }
    local differing unexpected
    differing=$(diff "$work/$name.linux" "$work/$name.windows" | sed -n 's/^[<>] \([^ ]*\) .*/\1/p' | sort -u || true)
    unexpected=$(grep -v -x -F -f <(printf '%s\n' "${known_wine_differences[@]}") <<<"$differing" || true)
    if [ -n "$differing" ]; then
        echo "$name: differing:" $differing
    fi
    if [ -n "$unexpected" ]; then
        diff -u "$work/$name.linux" "$work/$name.windows" || true
        echo "FAILED: $name: the lists differ for" $unexpected
        status=1
    fi
}
compare bmpsuite "$suite" "${suite_files[@]}"
compare data "$WINE_DIR/data" "${data_files[@]}"
exit $status
