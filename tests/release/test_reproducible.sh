# The releases build the same twice: the Linux archive, the Debian package and the Windows zip,
# each built from these sources in two new build folders (of different paths), one after the
# other, under different umasks and time zones, are the same bytes, and so are their SHA256SUMS.
# Takes two whole builds without tests (Linux, then Windows with the Linux build's data).
# Usage: test_reproducible.sh
source "$(dirname "$0")/../support/harness.sh"
takes -- "$@"
need i686-w64-mingw32-g++ g++-mingw-w64-i686
need zip zip
need dpkg-shlibdeps dpkg-dev

# build <folder> <umask> <time zone>: the three release files, in <folder>/linux and <folder>/win32.
build() {
    local folder=$1
    log "building the releases in $folder (umask $2, TZ=$3)"
    (
        umask "$2"
        export TZ=$3
        cmake -S "$VESKO_ROOT" -B "$folder/linux" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESKO_TESTS=OFF &&
            nice -n 19 cmake --build "$folder/linux" -j2 --target vesko-linux-tar vesko-deb &&
            cmake -S "$VESKO_ROOT" -B "$folder/win32" -DCMAKE_TOOLCHAIN_FILE="$VESKO_ROOT/cmake/i686-w64-mingw32.cmake" \
                -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESKO_TESTS=OFF -DVESKO_HOST_BUILD_DIR="$folder/linux" &&
            nice -n 19 cmake --build "$folder/win32" -j2 --target vesko-win32-zip
    ) >"$folder.log" 2>&1 || { tail -30 "$folder.log" >&2; fail "the build in $folder failed"; }
}

# Where two files differ: the entries of an archive whose listings differ, else the first bytes.
show_difference() {
    case $1 in
        *.tar.gz) diff <(tar -tvzf "$1") <(tar -tvzf "$2") | head -20 ;;
        *.zip) diff <(unzip -Zl "$1") <(unzip -Zl "$2") | head -20 ;;
        *.deb) diff <(dpkg-deb -c "$1") <(dpkg-deb -c "$2") | head -20 ;;
    esac
    cmp -l "$1" "$2" | head -5
}

first=$WORK/first
second=$WORK/a-second-build-folder
mkdir -p "$first" "$second"
build "$first" 022 UTC
build "$second" 077 Pacific/Kiritimati

for sums in linux/SHA256SUMS win32/SHA256SUMS; do
    [ -s "$first/$sums" ] || fail "the build wrote no $sums"
    while read -r sum name; do
        log "$sum  $sums: $name"
        a=$first/${sums%/*}/$name
        b=$second/${sums%/*}/$name
        [ -f "$b" ] || fail "the second build made no $name"
        cmp -s "$a" "$b" || flaw "$name differs between the two builds: $(show_difference "$a" "$b")"
    done <"$first/$sums"
    cmp -s "$first/$sums" "$second/$sums" || flaw "$sums differs between the two builds"
    (cd "$first/${sums%/*}" && sha256sum --quiet -c SHA256SUMS) || flaw "$sums does not match its files"
done
count=$(cat "$first/linux/SHA256SUMS" "$first/win32/SHA256SUMS" | wc -l)
[ "$count" -eq 3 ] || flaw "$count release files, not the archive, the package and the zip"
finish "the $count release files are the same bytes from both builds"
