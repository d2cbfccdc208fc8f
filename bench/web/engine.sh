# One engine's run of frame-times.js, with what that engine needs around it (tests/web/lib.sh:
# Firefox and WebKit get a private X server and a sound server playing into nothing).
#
#   VESKO_BROWSER=firefox bash bench/web/engine.sh <web folder> <host build> <out.json>
out=$3
source "$(dirname "$0")/../../tests/web/lib.sh" "$1" "$2"
node "$(dirname "$0")/frame-times.js" "$VESKO_BROWSER" "$WEB" "$(IFS=,; echo "${VESKO_SCENE_STARTS[*]}")" \
    "$VESKO_SHOW_END" "$out" || fail "the $VESKO_BROWSER run failed"
finish
