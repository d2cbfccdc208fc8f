# On a 1024x768 screen there is no 800x600 mode: asking for full screen brings the fallback
# question. Yes goes on in a window; No says the program will now close and ends with 0.
source "$(dirname "$0")/../support/harness.sh"
takes vesko:program build:build -- "$@"
start_xvfb 1024x768
make_data "$WORK/show"

log "windowed; F1 and Yes; F1 and No"
start_program "$WORK/show" "$VESKO"
answer_start Escape
first=$(wait_window "$VESKO_WINDOW_TITLE" 20)
sleep 1
press_key "$first" F1
question=$(wait_window "$VESKO_FALLBACK_CAPTION" 10)
[ -z "$(find_window "$VESKO_WINDOW_TITLE")" ] || fail "the old window is still open during the question"
press_key "$question" Return
second=$(wait_window "$VESKO_WINDOW_TITLE" 10)
expect_geometry "$second" 0 0 800 600
sleep 1
press_key "$second" F1
question=$(wait_window "$VESKO_FALLBACK_CAPTION" 10)
press_key "$question" Escape
closing=$(wait_window "$VESKO_ERROR_CAPTION" 10)
press_key "$closing" Return
wait_exit 5
expect_exit 0

log "full screen asked at the start; Yes to the fallback"
start_program "$WORK/show" "$VESKO"
answer_start Return
question=$(wait_window "$VESKO_FALLBACK_CAPTION" 10)
press_key "$question" Return
window=$(wait_window "$VESKO_WINDOW_TITLE" 10)
expect_geometry "$window" 0 0 800 600
sleep 1
press_key "$window" Escape
wait_exit 5
expect_exit 0
finish
