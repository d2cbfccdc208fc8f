# Closing the window (Alt+F4: with no window manager on the X server there is no close button,
# and xdotool's windowclose destroys the window under the program instead of asking it to close)
# ends the show through the quit message with exit code 0.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_start_xvfb 1024x768
e2e_make_data 10

e2e_start_vesko
e2e_answer_start Escape
window=$(e2e_wait_window "$E2E_TITLE" 20)
sleep 1
e2e_key "$window" alt+F4
e2e_wait_exit 5
e2e_expect_exit 0
echo PASS
