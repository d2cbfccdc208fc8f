# Started from a folder without data/, the program plays with the data beside it: a copy of it
# in a folder of its own with data/ beside it, and the tree `cmake --install` makes, started
# from /. Each answers No, draws every picture (no message box), plays its music and ends on
# Escape with 0.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_start_xvfb 1024x768
e2e_make_data 10

# plays <program> <folder to start in>
plays() {
    local program="$1" start="$2" sound="$E2E_WORK/sound.raw" window
    rm -f "$sound"
    [ ! -e "$start/data" ] || e2e_fail "$start holds a data folder: the case would prove nothing"
    (cd "$start" && exec env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$sound" "$program") \
        >"$E2E_WORK/vesko.out" 2>"$E2E_WORK/vesko.err" &
    VESKO_PID=$!
    e2e_log "started $program in $start"
    e2e_answer_start Escape
    window=$(e2e_wait_window "$E2E_TITLE" 20)
    # Every picture is loaded before the first frame; a missing one would have its box by now.
    e2e_expect_no_window "$E2E_MISSING_PICTURE" 2
    [ -s "$sound" ] || e2e_fail "nothing was written to the sound device"
    e2e_key "$window" Escape
    e2e_wait_exit 10
    e2e_expect_exit 0
}

release="$E2E_WORK/release"
mkdir -p "$release" "$E2E_WORK/elsewhere"
cp "$VESKO" "$release/vesko"
cp -r "$RUN_DIR/data" "$release/data"
plays "$release/vesko" "$E2E_WORK/elsewhere"

prefix="$E2E_WORK/prefix"
cmake --install "$BUILD_DIR" --prefix "$prefix" >"$E2E_WORK/install.log" || e2e_fail "cmake --install failed"
for file in bin/vesko share/vesko/data/part1.bmp share/vesko/data/zik.mp3 share/applications/vesko.desktop \
    share/icons/hicolor/256x256/apps/vesko.png share/doc/vesko/README.txt; do
    [ -f "$prefix/$file" ] || e2e_fail "cmake --install did not make $file"
done
if [ "$RUN_DIR" != "$BUILD_DIR" ]; then
    # The build has no data of its own here: install the stand-in data in its place.
    rm -rf "$prefix/share/vesko/data"
    cp -r "$RUN_DIR/data" "$prefix/share/vesko/data"
fi
plays "$prefix/bin/vesko" /
echo PASS
