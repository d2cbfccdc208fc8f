# The Debian package as a Debian user meets it. lintian reports no error on it; it depends on
# Debian's own SDL2 and SDL2_mixer. In a new Debian 12 root with a desktop's runtime libraries
# only, `apt-get install ./vesko_<version>_amd64.deb` brings what it depends on (without the
# recommended packages: the dependencies alone must do); `vesko` is then a command, and started
# from a folder without data/ it finds its data where the package put it: the start question,
# No, the 800x600 window draws with no message about a picture, the music plays, Escape ends
# it with 0. `apt-get purge --autoremove vesko` then leaves the root with the files it had.
# Usage: test_debian_package.sh <package.deb> <build-dir>
source "$(dirname "$0")/../support/harness.sh"
takes deb:file build:build -- "$@"
source "$(dirname "$0")/lib.sh"
[ -f "$DEB" ] || fail "no $DEB: build the vesko-deb target"
need lintian lintian

version=$(dpkg-deb --field "$DEB" Version)
[ "$(basename "$DEB")" = "vesko_${version}_$(dpkg-deb --field "$DEB" Architecture).deb" ] ||
    fail "$(basename "$DEB") is not named after the package's version $version"
depends=$(dpkg-deb --field "$DEB" Depends)
log "vesko $version depends on: $depends"
for library in libsdl2-2.0-0 libsdl2-mixer-2.0-0; do
    [[ $depends =~ (^|, )$library\ \(\>= ]] || fail "the package does not depend on $library (with its version)"
done

lintian --tag-display-limit 0 "$DEB" >"$WORK/lintian.log" 2>&1 || true
log "lintian: $(grep -c '^[EW]: ' "$WORK/lintian.log" || true) errors and warnings"
sed 's/^/    /' "$WORK/lintian.log" >&2
! grep -q '^E: ' "$WORK/lintian.log" || fail "lintian reports errors on the package"

# Every file of the installable system, by name: what the package and its dependencies add must
# go again. Not apt's and dpkg's own records, logs and caches, nor the scratch folders.
system_files() {
    (cd "$1" && find . -xdev \( -path ./proc -o -path ./dev -o -path ./tmp -o -path ./root -o -path ./run \
        -o -path ./var/cache -o -path ./var/log -o -path ./var/lib/apt \) -prune -o -print |
        grep -v -E '^\./var/lib/dpkg/[^/]+$|^\./etc/resolv\.conf$|^\./\.vesko-packages$' | LC_ALL=C sort)
}

# A root that a failed run left with the package in it is made again.
dirty="$BUILD_DIR/release-root-deb-bookworm.dirty"
[ ! -e "$dirty" ] || rm -rf "$BUILD_DIR/release-root-deb-bookworm" "$dirty"
root=$(make_root bookworm deb-bookworm)
enter_root "$root"
! chroot "$root" dpkg -s vesko >/dev/null 2>&1 || fail "vesko is already installed in $root"
touch "$dirty"
system_files "$root" >"$WORK/before.txt"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$DEB" "$root/tmp/"
in_root_apt() {
    chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@" \
        >>"$WORK/apt.log" 2>&1 || { tail -20 "$WORK/apt.log" >&2; fail "$* failed in the root"; }
}
in_root_apt apt-get update -qq
in_root_apt apt-get install -y -q --no-install-recommends "/tmp/$(basename "$DEB")"
log "installed: $(chroot "$root" dpkg-query -W -f='${Package} ${Version}' vesko)"
for file in /usr/games/vesko /usr/share/games/vesko/"$VESKO_SOUNDTRACK" /usr/share/applications/vesko.desktop \
    /usr/share/icons/hicolor/256x256/apps/vesko.png /usr/share/man/man6/vesko.6.gz /usr/share/doc/vesko/copyright; do
    [ -f "$root$file" ] || fail "the package put no $file"
done

# As a desktop's menu or a terminal starts it: by name, from the user's home, without data/.
start_xvfb 1024x768 -fp built-ins
rm -f "$root/tmp/sound.raw"
start_program / chroot "$root" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/games HOME=/root \
    DISPLAY="$DISPLAY" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/tmp/sound.raw sh -c 'cd /root && exec vesko'
plays_started "$root"

in_root_apt apt-get purge -y -q --autoremove vesko
rm -f "$root/etc/resolv.conf" "$root/tmp/$(basename "$DEB")" "$root/tmp/sound.raw"
system_files "$root" >"$WORK/after.txt"
left=$(diff "$WORK/before.txt" "$WORK/after.txt" || true)
[ -z "$left" ] || fail "the root's files differ after the package's purge: $left"
rm -f "$dirty"
finish "installed, played and purged without a trace"
