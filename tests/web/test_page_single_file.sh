# The page in one file, vesko.html, opened from disk (a file:// address) alone in a folder, so
# that it has nothing beside it to read: the start question, No, the show drawing on its canvas
# (2 s in, the picture of the canvas is the show's, with thousands of colours, not a blank), and
# Escape ending it with exit code 0. No error on the page.
source "$(dirname "$0")/lib.sh"
[ -f "$WEB/vesko.html" ] || fail "no $WEB/vesko.html: cmake --build <web build>"
min_colours=1000  # the show 2 s in has about 28,000

mkdir "$WORK/alone"
cp "$WEB/vesko.html" "$WORK/alone/"
page_check single "$WORK/alone/vesko.html"
read -r size colours mean < <(convert "$WORK/page/shown.png" -format '%wx%h %k %[fx:mean]\n' info:)
log "the canvas 2 s into the show: $size, $colours colours, mean $mean"
[ "$colours" -ge "$min_colours" ] || flaw "the canvas shows $colours colours (at least $min_colours): the show is not drawing"
finish
