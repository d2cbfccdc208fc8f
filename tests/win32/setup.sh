#!/usr/bin/env bash
# Makes a fresh Wine prefix for the Windows tests, and the data folder they run the show with:
# a copy of the generated data, or, where none has been generated, a small stand-in (a tone
# for the music, plain pictures under every picture name the program's sources use).
# Usage: setup.sh WINE_DIR GENERATED_DATA_DIR SOURCE_DIR
set -euo pipefail
WINE_DIR=$(realpath -m "$1")
generated=$(realpath -m "$2")
source_dir=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)

[ "$(basename "$WINE_DIR")" = wine ] || { echo "refusing to clear $WINE_DIR" >&2; exit 1; }
rm -rf "$WINE_DIR"
mkdir -p "$WINE_DIR/home"
source "$here/wine.sh"
printf 'pcm.!default { type null }\n' >"$HOME/.asoundrc"

start_display
began=$SECONDS
timeout 180 wineboot -i >/dev/null 2>&1 || fail "wineboot did not finish"
# Xvfb has no window manager: with Wine's windows unmanaged, Wine does not wait (two seconds
# each time) for one to answer when a window goes away.
timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 ||
    fail "could not set the X11 driver's Managed option"
timeout 60 wineserver -w || fail "the Wine server did not settle"
echo "Wine prefix made in $((SECONDS - began)) s"

data=$WINE_DIR/data
if [ -f "$generated/zik.mp3" ]; then
    cp -r "$generated" "$data"
    echo "data: $generated"
else
    mkdir -p "$data"
    ffmpeg -v error -f lavfi -i "sine=frequency=440:sample_rate=44100:duration=20" -ac 2 -f wav - |
        lame --quiet - "$data/zik.mp3"
    grep -rhoE '"data/[A-Za-z0-9_]+\.bmp"' "$source_dir/src" | tr -d '"' | sort -u | while read -r picture; do
        convert -size 64x64 xc:red "BMP3:$WINE_DIR/$picture"
    done
    echo "data: stand-in (no generated data in $generated)"
fi
ls "$data"
