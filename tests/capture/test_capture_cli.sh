# Wrong use and missing pieces end with a clear message, before any show is played.
source "$(dirname "$0")/lib.sh"

# Bad command lines: exit 2 with the reason and the usage.
bad_lines=(
    "--fps 0"
    "--fps 61x"
    "--bogus"
    "--at 0.5"
    "--frames d --at 1,,2"
    "--frames d --at -1"
    "--out"
)
for line in "${bad_lines[@]}"; do
    set +e
    # shellcheck disable=SC2086  # the words of the line are the arguments
    "$CAPTURE" $line >out.txt 2>err.txt
    code=$?
    set -e
    [ "$code" -eq 2 ] || fail "'$line' exited with $code, not 2"
    grep -q '^vesko-capture: ' err.txt || fail "'$line' gave no reason: $(cat err.txt)"
    grep -q '^usage: vesko-capture' err.txt || fail "'$line' did not show the usage"
done
[ ! -e d ] || fail "a refused command line still made the frames folder"

# Without ffmpeg a video is refused at once and nothing is written; PNG files still work.
set +e
PATH=/nonexistent "$CAPTURE" --out v.mp4 2>err.txt
code=$?
set -e
[ "$code" -eq 1 ] || fail "no ffmpeg: exit $code, not 1"
grep -q "ffmpeg" err.txt || fail "no ffmpeg: the message does not name it: $(cat err.txt)"
[ ! -e v.mp4 ] && [ ! -e v.mp4.partial ] || fail "no ffmpeg: a video file was left"
PATH=/nonexistent "$CAPTURE" --frames noffmpeg --at 0.1 2>err.txt || fail "--frames needs no ffmpeg: $(cat err.txt)"
[ -f noffmpeg/00.100.png ] || fail "--frames without ffmpeg wrote no PNG"

# A time past the end of the show is refused as soon as the show's length is known.
set +e
"$CAPTURE" --frames late --at 1,70 2>err.txt
code=$?
set -e
[ "$code" -eq 1 ] || fail "--at 70: exit $code, not 1"
grep -q "no frame at or after 70.000 s" err.txt || fail "--at 70: unclear message: $(cat err.txt)"

# A frames folder that cannot be made.
touch plainfile
set +e
"$CAPTURE" --frames plainfile/sub 2>err.txt
code=$?
set -e
[ "$code" -eq 1 ] || fail "--frames under a file: exit $code, not 1"
grep -q "cannot write into plainfile/sub" err.txt || fail "--frames under a file: $(cat err.txt)"

# A display that does not answer: the frames are drawn offscreen instead.
DISPLAY=:93.0 "$CAPTURE" --frames deadx --at 0.2 2>err.txt || fail "dead display: $(cat err.txt)"
grep -q "no usable display" err.txt || fail "dead display: no word about it: $(cat err.txt)"
"$CAPTURE" --frames offscreen --at 0.2 2>err.txt || fail "offscreen: $(cat err.txt)"
cmp -s deadx/00.200.png offscreen/00.200.png || fail "dead display: the frame differs from an offscreen one"
# Damaged data: the program's message boxes go to standard error as "caption: text", each
# answered with its first button, and the capture goes on to the end.
make_data damaged --without "$VESKO_BAND_PICTURE" --damaged "$VESKO_TREE_OVERLAY"
(cd damaged && "$CAPTURE" --frames f --at 0.5,40) 2>err.txt || fail "damaged data: $(cat err.txt)"
grep -qxF "$VESKO_PICTURE_CAPTION: $VESKO_MISSING_PICTURE" err.txt || fail "damaged data: no box for the missing picture: $(cat err.txt)"
grep -qxF "$VESKO_PICTURE_CAPTION: $VESKO_IMAGE_LOAD_FAILURE" err.txt || fail "damaged data: no box for the broken picture: $(cat err.txt)"
grep -qF "$VESKO_START_QUESTION" err.txt && fail "the start-up question was written out instead of answered"
[ -f damaged/f/00.500.png ] && [ -f damaged/f/40.000.png ] || fail "damaged data: frames missing"

# Stopped half-way (Ctrl+C, kill): exit 1, and an earlier video of the same name stays as it was.
# A log of its own: the run above left "frame" lines in err.txt, which the wait would find before
# the shell had emptied the file for this run, and stop the capture before it could catch the
# signal.
echo "an earlier video" >keep.mp4
rm -f stop.txt
"$CAPTURE" --out keep.mp4 2>stop.txt &
pid=$!
for _ in $(seq 100); do
    grep -q "^frame " stop.txt 2>/dev/null && break
    sleep 0.2
done
kill -TERM $pid
set +e
wait $pid
code=$?
set -e
[ "$code" -eq 1 ] || fail "stopped run: exit $code, not 1"
grep -q "vesko-capture: interrupted" stop.txt || fail "stopped run: no word of it: $(cat stop.txt)"
[ "$(cat keep.mp4)" = "an earlier video" ] || fail "stopped run: the earlier video was overwritten"
[ ! -e keep.mp4.partial ] || fail "stopped run: the partial video was left"
finish "all cli cases"
