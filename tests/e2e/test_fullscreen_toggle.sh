# On an 800x600 screen the full-screen mode exists: F1 re-creates the window in the other mode
# without asking, and again back; answering Yes at the start goes full screen at once.
source "$(dirname "$0")/../support/harness.sh"
takes vesko:program build:build -- "$@"
start_xvfb 800x600
make_data "$WORK/show"

log "windowed, then F1 twice"
start_program "$WORK/show" "$VESKO"
answer_start Escape
first=$(wait_window "$VESKO_WINDOW_TITLE" 20)
expect_geometry "$first" 0 0 800 600
sleep 1
press_key "$first" F1
second=$(wait_window "$VESKO_WINDOW_TITLE" 10 "$first")
expect_no_window "$VESKO_FALLBACK_CAPTION" 1
[ -z "$(window_tree -root | grep -F "$first" || true)" ] || fail "the first window is still there"
expect_geometry "$second" 0 0 800 600
sleep 1
press_key "$second" F1
third=$(wait_window "$VESKO_WINDOW_TITLE" 10 "$second")
expect_geometry "$third" 0 0 800 600
sleep 1
press_key "$third" Escape
wait_exit 5
expect_exit 0

log "full screen from the start"
start_program "$WORK/show" "$VESKO"
answer_start Return
window=$(wait_window "$VESKO_WINDOW_TITLE" 20)
expect_no_window "$VESKO_FALLBACK_CAPTION" 1
expect_geometry "$window" 0 0 800 600
press_key "$window" Escape
wait_exit 5
expect_exit 0
finish
