# Closing the window (Alt+F4: with no window manager on the X server there is no close button,
# and xdotool's windowclose destroys the window under the program instead of asking it to close)
# ends the show through the quit message with exit code 0.
source "$(dirname "$0")/../support/harness.sh"
takes vesko:program build:build -- "$@"
start_xvfb 1024x768
make_data "$WORK/show"

start_program "$WORK/show" "$VESKO"
answer_start Escape
window=$(wait_window "$VESKO_WINDOW_TITLE" 20)
sleep 1
press_key "$window" alt+F4
wait_exit 5
expect_exit 0
finish
