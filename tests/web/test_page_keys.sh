# Keys on the page, in a window larger than the picture (which stays 800x600): while the show runs
# the page keeps only the program's keys (Escape here) from the browser, not Tab, arrows, Space,
# Return, F5, F11, Ctrl+F or Ctrl+R; after the end it keeps none, Tab reaches "Play it again" and
# Return on it loads the page again, whose start question comes again.
source "$(dirname "$0")/lib.sh"
page_check keys
finish
