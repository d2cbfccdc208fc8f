# What the release tests share: new Debian roots with a desktop's runtime libraries only (no
# compiler, no -dev package, no SDL2), made once per build folder and kept, and entered with the
# /proc and shared memory a program needs. Sourced after the harness, once BUILD_DIR is set.

# A desktop's runtime libraries, as Debian 12 names them (Debian 13's apt picks the renamed ones).
packages=(libgl1 libgl1-mesa-dri libglx-mesa0 libegl1 libegl-mesa0 libgbm1 libdrm2
    libx11-6 libx11-xcb1 libxcb1 libxext6 libxcursor1 libxi6 libxfixes3 libxrandr2 libxrender1
    libxkbcommon0 libwayland-client0 libwayland-cursor0 libwayland-egl1
    libasound2 libpulse0 libglib2.0-0 libdbus-1-3)
roots=()

# Making and entering a root takes root's rights and these tools.
[ "$(id -u)" -eq 0 ] || fail "run as root: the test makes and enters Debian roots"
need mmdebstrap mmdebstrap
need mount mount

release_roots() {
    local root mount
    for root in "${roots[@]}"; do
        for mount in proc dev/shm; do
            mountpoint -q "$root/$mount" && umount -l "$root/$mount" || true
        done
    done
}
at_exit release_roots

# make_root <suite> [name]: prints the root's folder (release-root-<name>, by default the
# suite's name, in the build folder), made unless a root with the same packages is there.
make_root() {
    local suite="$1" root="$BUILD_DIR/release-root-${2:-$1}"
    local stamp="$root/.vesko-packages"
    if [ "$(cat "$stamp" 2>/dev/null)" != "${packages[*]}" ]; then
        rm -rf "${root:?}"
        log "making a Debian $suite root with ${#packages[@]} runtime packages in $root"
        mmdebstrap --quiet --variant=apt --include="$(IFS=,; echo "${packages[*]}")" "$suite" "$root" \
            "deb http://deb.debian.org/debian $suite main" >"$WORK/mmdebstrap.log" 2>&1 ||
            fail "mmdebstrap $suite failed: $(tail -5 "$WORK/mmdebstrap.log")"
        echo "${packages[*]}" >"$stamp"
    fi
    echo "$root"
}

# enter_root <root>: fails if the root holds what a desktop's runtime need not have; mounts its
# /proc and /dev/shm, let go when the script ends.
enter_root() {
    local root="$1" forbidden
    roots+=("$root")
    for forbidden in gcc g++ libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-dev xfonts-base; do
        ! chroot "$root" dpkg -s "$forbidden" >/dev/null 2>&1 || fail "the root $root has $forbidden"
    done
    mountpoint -q "$root/proc" || mount -t proc proc "$root/proc"
    mkdir -p "$root/dev/shm"
    mountpoint -q "$root/dev/shm" || mount -t tmpfs shm "$root/dev/shm"
}

# plays_started <root>: the program started in the root with its sound written to the root's
# /tmp/sound.raw plays the start of the show: No to the question, the window drawn with every
# picture, the music heard, Escape ending it with 0.
plays_started() {
    local window peak
    answer_start Escape
    window=$(wait_window "$VESKO_WINDOW_TITLE" 20)
    expect_geometry "$window" 0 0 800 600
    expect_no_window "$VESKO_PICTURE_CAPTION" 2
    window_drawn "$window" || fail "the window is black"
    sleep 1
    peak=$(sound_peak "$1/tmp/sound.raw")
    log "music: peak sample $peak"
    [ "$peak" -gt 1000 ] || fail "the music is silent (peak sample $peak)"
    press_key "$window" Escape
    wait_exit 10
    expect_exit 0
}
