#!/usr/bin/env bash
# The web page's frame time per scene in Chromium (headless, SwiftShader's WebGL 2), Firefox ESR
# and WebKitGTK (both under Xvfb, WebGL 2 over Mesa): the show stepped 1/60 s a frame as fast as
# the browser draws it, then played in real time; with each frame what the GL layer asked of
# WebGL and the time the page's own thread spent. Then the native program's frame time per scene
# under Xvfb (vesko-bench), and a plot of frame time across the show, every engine beside the
# native program. About 3 minutes an engine.
#
#   bash bench/web/frames.sh [WEB_BUILD_DIR] [HOST_BUILD_DIR] [OUT_DIR]
#        (default build/web, build, and the web build's bench/ folder)
#   ENGINES="chromium firefox webkit" NATIVE_FRAMES=120 (0: no native run)
source "$(dirname "$0")/../../tests/support/harness.sh"
web_build=$(realpath "${1:-build/web}")
use_build "${2:-build}"
out=$(realpath -m "${3:-$web_build/bench}")
mkdir -p "$out"
[ -f "$web_build/web/vesko.wasm" ] || fail "no page in $web_build/web: ./test builds it (or source tools/configure.sh; vesko_configure_web)"
need node nodejs
export NODE_PATH="$web_build/node/node_modules"
log "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for engine in ${ENGINES:-chromium firefox webkit}; do
    VESKO_BROWSER=$engine bash "$(dirname "$0")/engine.sh" "$web_build/web" "$BUILD_DIR" "$out/$engine.json" |
        grep -v '^\(ok\|PASS\)' | tee "$out/$engine.tsv" || fail "$engine: no figures"
done
if [ "${NATIVE_FRAMES:-120}" -gt 0 ]; then
    start_xvfb 1024x768
    rm -f "$out/native.tsv"
    (cd "$BUILD_DIR" && SDL_AUDIODRIVER=dummy ./vesko-bench frames --frames "${NATIVE_FRAMES:-120}" --no-floor \
        --label native --tsv "$out/native.tsv" >/dev/null) || fail "vesko-bench failed"
fi
python3 "$(dirname "$0")/plot.py" "$out" "$out/frame-times.svg"
log "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
log "plot: $out/frame-times.svg"
log "chromium $(chromium --version 2>/dev/null | awk '{print $2}'), $(firefox-esr --version 2>/dev/null | awk '{print $3}'), $(nproc) cores"
finish
