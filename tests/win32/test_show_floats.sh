#!/usr/bin/env bash
# The show's float maths gives the same bits on both targets: show_floats runs the real
# timeline and scenes over a few thousand frames and prints each frame's float-sensitive
# results as bit patterns. Its Linux build must reach every scene, in order, with the card
# wrapping and the tree growing; given the Windows build too, that one runs under Wine and
# show_floats --compare checks the two outputs: the show's own arithmetic bit for bit, what
# passes through the C library's sine and cosine to within their last-place differences.
# Usage: test_show_floats.sh LINUX_SHOW_FLOATS [show_floats.exe WINE_DIR]
source "$(dirname "$0")/../support/harness.sh"
takes host:file exe?:file wine_dir?:dir -- "$@"
# Without its other half there is no comparison: that is a failure, not a pass.
[ -x "$HOST" ] || fail "no Linux program at $HOST (build the Linux tests there first)"
work=$WORK
"$HOST" >"$work/linux.txt"

# What the comparison covers, so that a run that stopped early or never left a scene cannot pass.
frames=$(grep -c '^F [0-9]* t=' "$work/linux.txt" || true)
[ "$frames" -eq 4000 ] || fail "$frames frame lines, not 4000"
order=$(sed -n 's/^F [0-9]* t=[0-9a-f]* scene=\([0-9]\) .*/\1/p' "$work/linux.txt" | uniq | tr -d '\n')
[ "$order" = 01234 ] || fail "scenes in the order $order, not 01234"
cards=$(grep -o ' card=[0-9]' "$work/linux.txt" | sort -u | wc -l)
[ "$cards" -eq 9 ] || fail "the card showed $cards of its 9 pictures"
grep -q ' scene=3 .* branches=[1-9][0-9]* ' "$work/linux.txt" || fail "the tree never grew a branch"
values=$(grep -o '^N [0-9]* [a-z]*' "$work/linux.txt" | cut -d' ' -f3 | uniq | tr '\n' ' ')
[ "$values" = "sphere tree ripple " ] || fail "values of '$values', not of the sphere, the tree and the ripple"
echo "Linux: $frames frames, scenes $order, $cards cards, values of the $values"

# The comparison itself: equal to itself; a change in the last bit of a frame's time fails; a
# change in the last place of a value through sine and cosine passes; a change a float's
# rounding could make (about a millionth of the value) fails.
# change LINE FIELD CHAR: the file with one hex digit toggled, in field FIELD of line LINE.
change() {
    awk -v line="$1" -v field="$2" -v at="$3" 'NR == line {
        w = $field; d = substr(w, at, 1); $field = substr(w, 1, at - 1) (d == "0" ? "1" : "0") substr(w, at + 1)
    } { print }' "$work/linux.txt"
}
frame_line=$(grep -n -m1 '^F 100 ' "$work/linux.txt" | cut -d: -f1)
values_line=$(grep -n -m1 '^N ' "$work/linux.txt" | cut -d: -f1)
# A value between 2^-15 and 2 in size, so that a millionth of it is far above the tolerance.
field=$(awk -v line="$values_line" 'NR == line { for (i = 4; i <= NF; ++i) if ($i ~ /^[3b]f/) { print i; exit } }' "$work/linux.txt")
"$HOST" --compare "$work/linux.txt" "$work/linux.txt" >/dev/null || fail "the output differs from itself"
change "$frame_line" 3 10 >"$work/changed.txt"
! "$HOST" --compare "$work/linux.txt" "$work/changed.txt" >/dev/null || fail "a frame's time changed in its last bit, unnoticed"
change "$values_line" "$field" 16 >"$work/changed.txt"
"$HOST" --compare "$work/linux.txt" "$work/changed.txt" >/dev/null || fail "a last-place change through sine or cosine failed"
change "$values_line" "$field" 8 >"$work/changed.txt"
! "$HOST" --compare "$work/linux.txt" "$work/changed.txt" >/dev/null || fail "a value changed by a millionth, unnoticed"

if [ -z "${EXE:-}" ]; then
    finish
    exit 0
fi
source "$(dirname "$0")/wine.sh"
wine_use "$WINE_DIR"
start_xvfb 1024x768
cp "$EXE" "$work/show_floats.exe"
timeout 300 wine "$work/show_floats.exe" | tr -d '\r' >"$work/windows.txt"
echo "Linux first, Windows under Wine second:"
"$HOST" --compare "$work/linux.txt" "$work/windows.txt" || fail "the Windows build's float maths differs from Linux"
finish
