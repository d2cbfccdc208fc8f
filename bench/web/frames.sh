#!/usr/bin/env bash
# Frame time per scene of the web page in headless Chromium (software WebGL 2): the show stepped
# 1/60 s a frame as fast as the browser draws it, then played in real time at its animation
# frames. About 2 minutes.
#
#   bash bench/web/frames.sh [WEB_BUILD_DIR] [HOST_BUILD_DIR]     (default build/web, build)
source "$(dirname "$0")/../../tests/support/harness.sh"
web_build=$(realpath "${1:-build/web}")
use_build "${2:-build}"
[ -f "$web_build/web/vesko.wasm" ] || fail "no page in $web_build/web: ./test builds it (or source tools/configure.sh; vesko_configure_web)"
need chromium chromium
log "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
NODE_PATH="$web_build/node/node_modules" node "$(dirname "$0")/frame-times.js" "$web_build/web" \
    "$(IFS=,; echo "${VESKO_SCENE_STARTS[*]}")" | column -t -s $'\t'
log "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
log "chromium $(chromium --version 2>/dev/null | awk '{print $2}'), $(nproc) cores"
