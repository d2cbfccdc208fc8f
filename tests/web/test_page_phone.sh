# A phone (an iPhone 13 as Chromium emulates it), touched only, never a key, held upright and on
# its side: the start question's buttons big enough for a finger, the whole picture on the screen
# (the largest 4:3 picture that fits, centred), the page's full screen entered or left with the
# page's touch control (upright after No, on its side after Yes), and the show ended with the
# other control, exit code 0.
source "$(dirname "$0")/lib.sh"
for way in portrait landscape; do
    page_check phone "$way"
done
finish
