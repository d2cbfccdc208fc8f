# Makes a fresh Wine prefix for the Windows tests, whose HOME holds an ALSA configuration with a
# default device that plays into nothing.
# Usage: setup.sh WINE_DIR
source "$(dirname "$0")/../support/harness.sh"
source "$(dirname "$0")/wine.sh"
takes wine_dir:dir -- "$@"
[ "$(basename "$WINE_DIR")" = wine ] || fail "refusing to clear $WINE_DIR"
rm -rf "$WINE_DIR"
wine_use "$WINE_DIR"
printf 'pcm.!default { type null }\n' >"$HOME/.asoundrc"
start_xvfb 1024x768
make_prefix
finish
