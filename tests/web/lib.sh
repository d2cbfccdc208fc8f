# What the page's tests share: the harness, the web folder and the Linux build beside it, and
# page_check, which plays the page in a browser (page-check.js). VESKO_BROWSER picks the engine:
# chromium (the default, headless), firefox or webkit; those two get a private X server, which
# Firefox needs for WebGL and MiniBrowser for its window, and a sound server with a sink that
# plays into nothing, without which their audio never starts.
source "$(dirname "${BASH_SOURCE[0]}")/../support/harness.sh"
takes web:dir host:build -- "$@"  # host: the Linux build (BUILD_DIR)
[ -f "$WEB/index.html" ] && [ -f "$WEB/vesko.wasm" ] || fail "no page in $WEB: cmake --build <web build>"
need node nodejs
export VESKO_START_CAPTION VESKO_START_QUESTION VESKO_WINDOW_TITLE VESKO_ERROR_CAPTION VESKO_WINDOW_CREATION_FAILED
export VESKO_BROWSER=${VESKO_BROWSER:-chromium}

# start_sound_server: PulseAudio with only a null sink, for this test alone (its own runtime
# folder, which the browsers find it by).
start_sound_server() {
    local log=$WORK/pulseaudio.log deadline
    need pulseaudio pulseaudio
    export XDG_RUNTIME_DIR=$WORK/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    HOME=$WORK pulseaudio -n --daemonize=no --exit-idle-time=-1 --log-target=stderr \
        --load="module-native-protocol-unix auth-anonymous=1" --load=module-null-sink >"$log" 2>&1 &
    started $!
    show_on_failure "$log"
    deadline=$(deadline_in 30)
    until [ -S "$XDG_RUNTIME_DIR/pulse/native" ]; do
        kill -0 $! 2>/dev/null && before "$deadline" || fail "could not start pulseaudio: $(tail -n 5 "$log")"
        sleep 0.1
    done
}

case $VESKO_BROWSER in
    chromium) need chromium chromium ;;
    firefox) need firefox-esr firefox-esr ;;
    webkit)
        need WebKitWebDriver webkit2gtk-driver
        [ -x "${VESKO_MINIBROWSER:=/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser}" ] ||
            fail "no $VESKO_MINIBROWSER (Debian: libwebkit2gtk-4.1-0)"
        export VESKO_MINIBROWSER ;;
    *) fail "VESKO_BROWSER is $VESKO_BROWSER: chromium, firefox or webkit" ;;
esac
if [ "$VESKO_BROWSER" != chromium ]; then
    start_xvfb 1280x1024
    start_sound_server
fi

# page_check <scenario> [argument]: writes what it keeps to $WORK/page.
page_check() {
    mkdir -p "$WORK/page"
    node "$(dirname "${BASH_SOURCE[0]}")/page-check.js" "$1" "$WEB" "$WORK/page" "${2:-}" ||
        fail "the page's $1 check failed (above) in $VESKO_BROWSER"
}
