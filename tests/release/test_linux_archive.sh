# The Linux release archive on a machine that has never built vesko: a new Debian 12 root with
# a desktop's runtime libraries only (its GL driver, its window system's and sound system's
# libraries; no compiler, no -dev package, no SDL2), made once per build folder and kept.
# The archive is unpacked there and its program started from another folder: every library
# is found, the start question is shown and answered with a key on an X server without core
# fonts (only the server's built-in ones), a picture message too when a picture is missing,
# No opens the 800x600 window, which draws, the music is heard through SDL's disk driver, and
# Escape ends it with 0. The X server runs outside the root, as a desktop's would.
# Usage: test_linux_archive.sh <build-dir>
source "$(dirname "$0")/../e2e/lib.sh"
e2e_init "$1/portable/vesko" "$1"
archive="$BUILD_DIR/vesko-linux-x86_64.tar.gz"
[ -f "$archive" ] || e2e_fail "no $archive: build the vesko-linux-tar target"
[ "$(id -u)" -eq 0 ] || e2e_fail "run as root: the test makes and enters a Debian root"
command -v mmdebstrap >/dev/null || e2e_fail "mmdebstrap is not installed (Debian: mmdebstrap)"

# A desktop's runtime libraries, as Debian names them.
packages=(libgl1 libgl1-mesa-dri libglx-mesa0 libegl1 libegl-mesa0 libgbm1 libdrm2
    libx11-6 libx11-xcb1 libxcb1 libxext6 libxcursor1 libxi6 libxfixes3 libxrandr2 libxrender1
    libxkbcommon0 libwayland-client0 libwayland-cursor0 libwayland-egl1
    libasound2 libpulse0 libglib2.0-0 libdbus-1-3)
root="$BUILD_DIR/release-root"
stamp="$root/.vesko-packages"

release_root() {
    local mount
    for mount in proc dev/shm; do
        mountpoint -q "$root/$mount" && umount -l "$root/$mount" || true
    done
}
trap 'release_root; e2e_cleanup' EXIT

if [ "$(cat "$stamp" 2>/dev/null)" != "${packages[*]}" ]; then
    release_root
    rm -rf "${root:?}"
    e2e_log "making a Debian 12 root with ${#packages[@]} runtime packages in $root"
    mmdebstrap --quiet --variant=apt --include="$(IFS=,; echo "${packages[*]}")" bookworm "$root" \
        "deb http://deb.debian.org/debian bookworm main" >"$E2E_WORK/mmdebstrap.log" 2>&1 ||
        e2e_fail "mmdebstrap failed: $(tail -5 "$E2E_WORK/mmdebstrap.log")"
    echo "${packages[*]}" >"$stamp"
fi
for forbidden in gcc g++ libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-dev xfonts-base; do
    ! chroot "$root" dpkg -s "$forbidden" >/dev/null 2>&1 || e2e_fail "the root has $forbidden"
done
mount -t proc proc "$root/proc"
mkdir -p "$root/dev/shm" && mount -t tmpfs shm "$root/dev/shm"

rm -rf "$root/opt/vesko" "$root/tmp/elsewhere"
mkdir -p "$root/tmp/elsewhere"
tar -xzf "$archive" -C "$root/opt"
for file in vesko README.txt vesko.desktop vesko.png data/zik.mp3 data/part1.bmp lib/licences; do
    [ -e "$root/opt/vesko/$file" ] || e2e_fail "the archive has no $file"
done
missing=$(chroot "$root" ldd /opt/vesko/vesko | grep "not found" || true)
[ -z "$missing" ] || e2e_fail "libraries not found in the root: $missing"
e2e_log "ldd finds all $(chroot "$root" ldd /opt/vesko/vesko | wc -l) libraries"

e2e_start_xvfb 1024x768 -fp built-ins

# in_root: the archive's program started in /tmp/elsewhere inside the root, with a login's
# clean environment and the music written to a file.
in_root() {
    (exec chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/root DISPLAY="$DISPLAY" \
        SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/tmp/sound.raw sh -c 'cd /tmp/elsewhere && exec /opt/vesko/vesko') \
        >"$E2E_WORK/vesko.out" 2>"$E2E_WORK/vesko.err" &
    VESKO_PID=$!
    e2e_log "started the archive's program in the root (pid $VESKO_PID)"
}

# The whole show's start: question, window, pictures, music, Escape.
rm -f "$root/tmp/sound.raw"
in_root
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

# A missing picture: its message is shown on the same server and answered with a key.
mv "$root/opt/vesko/data/part1.bmp" "$root/opt/vesko/part1.bmp.away"
in_root
e2e_answer_start Escape
box=$(e2e_wait_window "$E2E_MISSING_PICTURE" 20)
e2e_key "$box" Return
window=$(e2e_wait_window "$E2E_TITLE" 20)
e2e_key "$window" Escape
e2e_wait_exit 10
e2e_expect_exit 0
mv "$root/opt/vesko/part1.bmp.away" "$root/opt/vesko/data/part1.bmp"
echo PASS
