# A browser without an audio output refuses the page an audio context, or keeps it suspended, its
# resume() failing or never settling: the show plays in silence and ends with Escape, as the
# desktop program does without a sound device, and nothing is thrown on the page, then or when it
# is left.
source "$(dirname "$0")/lib.sh"
for how in refused rejects hangs; do
    page_check silent "$how"
done
finish
