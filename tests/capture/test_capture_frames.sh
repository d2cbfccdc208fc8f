# --frames: one PNG per frame of the show, and --at picks the same frames from a second run.
source "$(dirname "$0")/lib.sh"

fps=10
"$CAPTURE" --fps $fps --frames all 2>all.log || fail "full run failed: $(cat all.log)"
count=$(find all -name '*.png' | wc -l)
expected=$(expected_frames $fps)
[ "$count" -eq "$expected" ] || fail "$count frames at $fps a second, expected $expected"
[ -f all/000000.png ] && [ -f "all/$(printf %06d $((expected - 1))).png" ] || fail "frame files misnamed: $(ls all | head)"
[ "$(identify -format %wx%h all/000000.png)" = 800x600 ] || fail "frames are not 800x600"
grep -q "frame $expected of $expected" all.log || fail "no final progress line: $(cat all.log)"

# Times in every scene, the first scene's end and the last frame; each must give the very frame
# the full run drew at that time, which also shows that two runs draw the same frames.
times=(0.5 1.7 "${VESKO_SCENE_ENDS[0]}" 10 25 40 56 "$(awk -v n="$expected" -v f=$fps 'BEGIN { print (n - 1) / f }')")
"$CAPTURE" --fps $fps --frames picked --at "$(IFS=,; echo "${times[*]}")" 2>picked.log ||
    fail "--at run failed: $(cat picked.log)"
for t in "${times[@]}"; do
    ms=$(awk -v t="$t" 'BEGIN { printf "%d", t * 1000 + 0.5 }')
    name=$(frame_file "$t")
    # The first frame at or after t: frame k is at k * 100 ms at 10 a second.
    frame=$(printf '%06d.png' $(((ms + 99) / 100)))
    [ -f "picked/$name" ] || fail "--at $t wrote no picked/$name: $(ls picked)"
    cmp -s "picked/$name" "all/$frame" || fail "--at $t differs from frame $frame of the full run"
done
[ "$(find picked -name '*.png' | wc -l)" -eq ${#times[@]} ] || fail "--at wrote other files: $(ls picked)"
finish "$count frames, --at matches the full run"
