# Started from a folder without data/, the program plays with the data beside it: a copy of it
# in a folder of its own with data/ beside it, and the tree `cmake --install` makes, started
# from /. Each answers No, draws every picture (no message box), plays its music and ends on
# Escape with 0.
source "$(dirname "$0")/../support/harness.sh"
takes vesko:program build:build -- "$@"
start_xvfb 1024x768

# plays <program> <folder to start in>
plays() {
    local sound="$WORK/sound.raw" window
    rm -f "$sound"
    [ ! -e "$2/data" ] || fail "$2 holds a data folder: the case would prove nothing"
    start_program "$2" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$sound" "$1"
    answer_start Escape
    window=$(wait_window "$VESKO_WINDOW_TITLE" 20)
    # Every picture is loaded before the first frame; a missing one would have its box by now.
    expect_no_window "$VESKO_PICTURE_CAPTION" 2
    [ -s "$sound" ] || fail "nothing was written to the sound device"
    press_key "$window" Escape
    wait_exit 10
    expect_exit 0
}

mkdir -p "$WORK/elsewhere"
make_data "$WORK/release"
cp "$VESKO" "$WORK/release/vesko"
plays "$WORK/release/vesko" "$WORK/elsewhere"

prefix="$WORK/prefix"
cmake --install "$BUILD_DIR" --prefix "$prefix" >"$WORK/install.log" || fail "cmake --install failed"
for file in bin/vesko "${VESKO_PICTURES[@]/#/share/vesko/}" "share/vesko/$VESKO_SOUNDTRACK" \
    share/applications/vesko.desktop share/icons/hicolor/256x256/apps/vesko.png share/doc/vesko/README.txt; do
    [ -f "$prefix/$file" ] || fail "cmake --install did not make $file"
done
plays "$prefix/bin/vesko" /
finish
