#!/usr/bin/env bash
# Makes a fresh Wine prefix for the Windows tests, and the data folder they run the show with:
# a copy of the data the Linux build generated.
# Usage: setup.sh WINE_DIR GENERATED_DATA_DIR
set -euo pipefail
WINE_DIR=$(realpath -m "$1")
generated=$(realpath -m "$2")
here=$(cd "$(dirname "$0")" && pwd)

[ "$(basename "$WINE_DIR")" = wine ] || { echo "refusing to clear $WINE_DIR" >&2; exit 1; }
[ -f "$generated/zik.mp3" ] || { echo "no generated data in $generated: build the Linux tree first" >&2; exit 1; }
rm -rf "$WINE_DIR"
mkdir -p "$WINE_DIR/home"
source "$here/wine.sh"
printf 'pcm.!default { type null }\n' >"$HOME/.asoundrc"

start_display
make_prefix

cp -r "$generated" "$WINE_DIR/data"
echo "data from $generated:" $(ls "$WINE_DIR/data")
