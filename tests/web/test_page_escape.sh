# The page as a person meets it: the start question, No (Escape) for the 800x600 show, the music
# playing (Web Audio, decoded by the browser), F1 making the window again in the page's full
# screen and F1 again out of it, and Escape ending the show with exit code 0 and the page's offer
# to play it again. No error on the console.
source "$(dirname "$0")/lib.sh"
page_check escape
finish
