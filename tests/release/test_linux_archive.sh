# The Linux release archive on machines that have never built vesko: new Debian 12 and Debian 13
# roots with a desktop's runtime libraries only (its GL driver, its window system's and sound
# system's libraries; no compiler, no -dev package, no SDL2), each made once per build folder
# and kept. In each, the archive is unpacked and its program started from another folder: every
# library is found; the start question is shown and answered with a key on an X server without
# core fonts (only the server's built-in ones); No opens the 800x600 window, which draws; the
# music is heard through SDL's disk driver; Escape ends it with 0. With a picture missing, its
# message is shown and answered with a key too. The X server runs outside the roots, as a
# desktop's would.
# Usage: test_linux_archive.sh <build-dir>
source "$(dirname "$0")/../e2e/lib.sh"
e2e_init "$1/portable/vesko" "$1"
archive="$BUILD_DIR/vesko-linux-x86_64.tar.gz"
[ -f "$archive" ] || e2e_fail "no $archive: build the vesko-linux-tar target"
[ "$(id -u)" -eq 0 ] || e2e_fail "run as root: the test makes and enters Debian roots"
for tool in mmdebstrap:mmdebstrap mount:mount; do
    command -v "${tool%%:*}" >/dev/null || e2e_fail "${tool%%:*} is not installed (Debian: ${tool#*:})"
done

# A desktop's runtime libraries, as Debian 12 names them (Debian 13's apt picks the renamed ones).
packages=(libgl1 libgl1-mesa-dri libglx-mesa0 libegl1 libegl-mesa0 libgbm1 libdrm2
    libx11-6 libx11-xcb1 libxcb1 libxext6 libxcursor1 libxi6 libxfixes3 libxrandr2 libxrender1
    libxkbcommon0 libwayland-client0 libwayland-cursor0 libwayland-egl1
    libasound2 libpulse0 libglib2.0-0 libdbus-1-3)
roots=()

release_roots() {
    local root mount
    for root in "${roots[@]}"; do
        for mount in proc dev/shm; do
            mountpoint -q "$root/$mount" && umount -l "$root/$mount" || true
        done
    done
}
trap 'release_roots; e2e_cleanup' EXIT

# make_root <suite>: prints the root's folder, made unless a root with the same packages is there.
make_root() {
    local suite="$1" root="$BUILD_DIR/release-root-$1"
    local stamp="$root/.vesko-packages"
    if [ "$(cat "$stamp" 2>/dev/null)" != "${packages[*]}" ]; then
        rm -rf "${root:?}"
        e2e_log "making a Debian $suite root with ${#packages[@]} runtime packages in $root" >&2
        mmdebstrap --quiet --variant=apt --include="$(IFS=,; echo "${packages[*]}")" "$suite" "$root" \
            "deb http://deb.debian.org/debian $suite main" >"$E2E_WORK/mmdebstrap.log" 2>&1 ||
            e2e_fail "mmdebstrap $suite failed: $(tail -5 "$E2E_WORK/mmdebstrap.log")"
        echo "${packages[*]}" >"$stamp"
    fi
    echo "$root"
}

# in_root <root>: the archive's program started in /tmp/elsewhere inside the root, with a
# login's clean environment and the music written to a file.
in_root() {
    (exec chroot "$1" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/root DISPLAY="$DISPLAY" \
        SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/tmp/sound.raw sh -c 'cd /tmp/elsewhere && exec /opt/vesko/vesko') \
        >"$E2E_WORK/vesko.out" 2>"$E2E_WORK/vesko.err" &
    VESKO_PID=$!
    e2e_log "started the archive's program in $1 (pid $VESKO_PID)"
}

# plays_in <root>: the whole start of the show (question, window, pictures, music, Escape).
plays_in() {
    local root="$1" window brightest peak
    rm -f "$root/tmp/sound.raw"
    in_root "$root"
    e2e_answer_start Escape
    window=$(e2e_wait_window "$E2E_TITLE" 20)
    e2e_expect_geometry "$window" 0 0 800 600
    e2e_expect_no_window "$E2E_MISSING_PICTURE" 2
    brightest=$(import -window "$window" png:- | convert - -format "%[fx:maxima]" info:)
    [ "$brightest" != 0 ] || e2e_fail "the window is black"
    sleep 1
    peak=$(od -An -v -t d2 -w2 "$root/tmp/sound.raw" | awk '{ v = $1 < 0 ? -$1 : $1; if (v > m) m = v } END { print m + 0 }')
    e2e_log "music: peak sample $peak"
    [ "$peak" -gt 1000 ] || e2e_fail "the music is silent (peak sample $peak)"
    e2e_key "$window" Escape
    e2e_wait_exit 10
    e2e_expect_exit 0
}

# tells_of_a_missing_picture <root>: its message is shown and answered with a key, and the show
# goes on.
tells_of_a_missing_picture() {
    local root="$1" box window
    mv "$root/opt/vesko/data/part1.bmp" "$root/opt/vesko/part1.bmp.away"
    in_root "$root"
    e2e_answer_start Escape
    box=$(e2e_wait_window "$E2E_MISSING_PICTURE" 20)
    e2e_key "$box" Return
    window=$(e2e_wait_window "$E2E_TITLE" 20)
    e2e_key "$window" Escape
    e2e_wait_exit 10
    e2e_expect_exit 0
    mv "$root/opt/vesko/part1.bmp.away" "$root/opt/vesko/data/part1.bmp"
}

e2e_start_xvfb 1024x768 -fp built-ins
for suite in bookworm trixie; do
    root=$(make_root "$suite")
    roots+=("$root")
    for forbidden in gcc g++ libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-dev xfonts-base; do
        ! chroot "$root" dpkg -s "$forbidden" >/dev/null 2>&1 || e2e_fail "the $suite root has $forbidden"
    done
    mountpoint -q "$root/proc" || mount -t proc proc "$root/proc"
    mkdir -p "$root/dev/shm"
    mountpoint -q "$root/dev/shm" || mount -t tmpfs shm "$root/dev/shm"
    rm -rf "$root/opt/vesko" "$root/tmp/elsewhere"
    mkdir -p "$root/opt" "$root/tmp/elsewhere"
    tar -xzf "$archive" -C "$root/opt"
    for file in vesko README.txt vesko.desktop vesko.png data/zik.mp3 data/part1.bmp lib/licences; do
        [ -e "$root/opt/vesko/$file" ] || e2e_fail "the archive has no $file"
    done
    missing=$(chroot "$root" ldd /opt/vesko/vesko | grep "not found" || true)
    [ -z "$missing" ] || e2e_fail "libraries not found in the $suite root: $missing"
    e2e_log "Debian $(cat "$root/etc/debian_version"): ldd finds all $(chroot "$root" ldd /opt/vesko/vesko | wc -l) libraries"
    plays_in "$root"
    tells_of_a_missing_picture "$root"
done
echo PASS
