# What the page's tests share: the harness, the web folder and the Linux build beside it, and
# page_check, which plays the page in headless Chromium (page-check.js).
source "$(dirname "${BASH_SOURCE[0]}")/../support/harness.sh"
takes web:dir host:build -- "$@"  # host: the Linux build (BUILD_DIR)
[ -f "$WEB/index.html" ] && [ -f "$WEB/vesko.wasm" ] || fail "no page in $WEB: cmake --build <web build>"
need node nodejs
need chromium chromium
export VESKO_START_CAPTION VESKO_START_QUESTION VESKO_WINDOW_TITLE VESKO_ERROR_CAPTION VESKO_WINDOW_CREATION_FAILED

# page_check <scenario> [argument]: writes what it keeps to $WORK/page.
page_check() {
    mkdir -p "$WORK/page"
    node "$(dirname "${BASH_SOURCE[0]}")/page-check.js" "$1" "$WEB" "$WORK/page" "${2:-}" ||
        fail "the page's $1 check failed (above)"
}
