# The browser takes the show's WebGL context away mid-show, as a phone does when the visitor
# switches apps and a desktop on a graphics reset. Given back a moment later, the picture comes
# back whole and moving, nothing is said on the console and the show ends by itself when the
# music says it should. Never given back, the page says so in words instead of an empty box,
# and the show still ends on time.
source "$(dirname "$0")/lib.sh"
export VESKO_SHOW_END
page_check lostcontext
page_check lostforgood
finish
