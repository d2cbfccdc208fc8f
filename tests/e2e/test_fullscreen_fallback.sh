# On a 1024x768 screen there is no 800x600 mode: asking for full screen brings the fallback
# question. Yes goes on in a window; No says "Program Will Now Close." and ends with 0.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_start_xvfb 1024x768
e2e_make_data 20

e2e_log "windowed; F1 and Yes; F1 and No"
e2e_start_vesko
e2e_answer_start Escape
first=$(e2e_wait_window "$E2E_TITLE" 20)
sleep 1
e2e_key "$first" F1
question=$(e2e_wait_window "$E2E_FALLBACK" 10)
[ -z "$(e2e_find_window "$E2E_TITLE")" ] || e2e_fail "the old window is still open during the question"
e2e_key "$question" Return
second=$(e2e_wait_window "$E2E_TITLE" 10)
e2e_expect_geometry "$second" 0 0 800 600
sleep 1
e2e_key "$second" F1
question=$(e2e_wait_window "$E2E_FALLBACK" 10)
e2e_key "$question" Escape
closing=$(e2e_wait_window "ERROR" 10)
e2e_key "$closing" Return
e2e_wait_exit 5
e2e_expect_exit 0

e2e_log "full screen asked at the start; Yes to the fallback"
e2e_start_vesko
e2e_answer_start Return
question=$(e2e_wait_window "$E2E_FALLBACK" 10)
e2e_key "$question" Return
window=$(e2e_wait_window "$E2E_TITLE" 10)
e2e_expect_geometry "$window" 0 0 800 600
sleep 1
e2e_key "$window" Escape
e2e_wait_exit 5
e2e_expect_exit 0
echo PASS
