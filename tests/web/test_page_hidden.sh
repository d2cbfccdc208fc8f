# A page nobody can see is a minimised window. A few seconds into the show the page is put out
# of sight as a visitor does it (another tab brought to the front; in WebKit, whose MiniBrowser
# has a window a tab, the window minimised) and Escape pressed: no frame is drawn while it is
# hidden, Escape ends nothing, the music plays on, and seen again the show draws on and ends
# by itself on time.
source "$(dirname "$0")/lib.sh"
export VESKO_SHOW_END
page_check hidden
finish
