# A picture the server does not have: the page shows the boxes the native program shows for the
# same missing file (vesko-capture in a data folder without it says each one), with the same
# captions and texts in the same order, and the show plays on to its end.
source "$(dirname "$0")/lib.sh"
missing=${VESKO_CARDS[3]}

make_data "$WORK/native" --without "$missing"
(cd "$WORK/native" && "$BUILD_DIR/vesko-capture" --frames "$WORK/frames" --at 0) 2>"$WORK/native.log" ||
    fail "vesko-capture without $missing: $(tail -n 3 "$WORK/native.log")"
grep -F "$VESKO_PICTURE_CAPTION: " "$WORK/native.log" >"$WORK/native-boxes.txt" || true
[ -s "$WORK/native-boxes.txt" ] || fail "the native program said nothing of the missing $missing"

page_check missing "$missing"
if ! diff -u "$WORK/native-boxes.txt" "$WORK/page/dialogs.txt" >&2; then
    flaw "the page's boxes (+) are not the native program's (-)"
fi
log "$(wc -l <"$WORK/page/dialogs.txt") boxes, as the native program's"
finish
