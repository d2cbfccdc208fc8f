# On an 800x600 screen the full-screen mode exists: F1 re-creates the window in the other mode
# without asking, and again back; answering Yes at the start goes full screen at once.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_start_xvfb 800x600
e2e_make_data 20

e2e_log "windowed, then F1 twice"
e2e_start_vesko
e2e_answer_start Escape
first=$(e2e_wait_window "$E2E_TITLE" 20)
e2e_expect_geometry "$first" 0 0 800 600
sleep 1
e2e_key "$first" F1
second=$(e2e_wait_window "$E2E_TITLE" 10 "$first")
e2e_expect_no_window "$E2E_FALLBACK" 1
[ -z "$(xwininfo -root -tree | grep -F "$first" || true)" ] || e2e_fail "the first window is still there"
e2e_expect_geometry "$second" 0 0 800 600
sleep 1
e2e_key "$second" F1
third=$(e2e_wait_window "$E2E_TITLE" 10 "$second")
e2e_expect_geometry "$third" 0 0 800 600
sleep 1
e2e_key "$third" Escape
e2e_wait_exit 5
e2e_expect_exit 0

e2e_log "full screen from the start"
e2e_start_vesko
e2e_answer_start Return
window=$(e2e_wait_window "$E2E_TITLE" 20)
e2e_expect_no_window "$E2E_FALLBACK" 1
e2e_expect_geometry "$window" 0 0 800 600
e2e_key "$window" Escape
e2e_wait_exit 5
e2e_expect_exit 0
echo PASS
