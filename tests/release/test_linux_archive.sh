# The Linux release archive on machines that have never built vesko: new Debian 12 and Debian 13
# roots with a desktop's runtime libraries only (its GL driver, its window system's and sound
# system's libraries; no compiler, no -dev package, no SDL2), each made once per build folder
# and kept. In each, the archive is unpacked and its program started from another folder: every
# library is found; the start question is shown and answered with a key on an X server without
# core fonts (only the server's built-in ones); No opens the 800x600 window, which draws; the
# music is heard through SDL's disk driver; Escape ends it with 0. With a picture missing, its
# message is shown and answered with a key too. The X server runs outside the roots, as a
# desktop's would.
# Usage: test_linux_archive.sh <archive> <build-dir>
source "$(dirname "$0")/../support/harness.sh"
takes archive:file build:build -- "$@"
source "$(dirname "$0")/lib.sh"
[ -f "$ARCHIVE" ] || fail "no $ARCHIVE: build the vesko-linux-tar target"

# in_root <root>: the archive's program started in /tmp/elsewhere inside the root, with a
# login's clean environment and the music written to a file.
in_root() {
    start_program / chroot "$1" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/root DISPLAY="$DISPLAY" \
        SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/tmp/sound.raw sh -c 'cd /tmp/elsewhere && exec /opt/vesko/vesko'
}

# plays_in <root>: the whole start of the show (question, window, pictures, music, Escape).
plays_in() {
    rm -f "$1/tmp/sound.raw"
    in_root "$1"
    plays_started "$1"
}

# tells_of_a_missing_picture <root>: its message is shown and answered with a key, and the show
# goes on.
tells_of_a_missing_picture() {
    local root="$1" box window
    mv "$root/opt/vesko/$VESKO_BAND_PICTURE" "$root/opt/vesko/picture.away"
    in_root "$root"
    answer_start Escape
    box=$(wait_window "$VESKO_PICTURE_CAPTION" 20)
    press_key "$box" Return
    window=$(wait_window "$VESKO_WINDOW_TITLE" 20)
    press_key "$window" Escape
    wait_exit 10
    expect_exit 0
    mv "$root/opt/vesko/picture.away" "$root/opt/vesko/$VESKO_BAND_PICTURE"
}

start_xvfb 1024x768 -fp built-ins
for suite in bookworm trixie; do
    root=$(make_root "$suite")
    enter_root "$root"
    rm -rf "$root/opt/vesko" "$root/tmp/elsewhere"
    mkdir -p "$root/opt" "$root/tmp/elsewhere"
    tar -xzf "$ARCHIVE" -C "$root/opt"
    for file in vesko README.txt vesko.desktop vesko.png "$VESKO_SOUNDTRACK" "${VESKO_PICTURES[@]}" lib/licences; do
        [ -e "$root/opt/vesko/$file" ] || fail "the archive has no $file"
    done
    missing=$(chroot "$root" ldd /opt/vesko/vesko | grep "not found" || true)
    [ -z "$missing" ] || fail "libraries not found in the $suite root: $missing"
    log "Debian $(cat "$root/etc/debian_version"): ldd finds all $(chroot "$root" ldd /opt/vesko/vesko | wc -l) libraries"
    plays_in "$root"
    tells_of_a_missing_picture "$root"
done
finish
