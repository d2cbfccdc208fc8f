# What Explorer shows of the Windows program: its icon is the program's own picture, every size
# of vesko.ico (the same picture as vesko.png), and its Properties name it with the version of
# the sources; its header carries no build time, so that two builds give the same bytes.
# Usage: test_resources.sh vesko.exe vesko.ico VERSION
source "$(dirname "$0")/../support/harness.sh"
VERSION=${3:-}
takes exe:file ico:file -- "${@:1:2}"
[ -n "$VERSION" ] || fail "usage: bash $0 <vesko.exe> <vesko.ico> <version>"
need wrestool icoutils

resources=$(wrestool --list "$EXE")
log "resources: $(tr '\n' ' ' <<<"$resources")"
grep -q -- "--type=14 " <<<"$resources" || fail "no icon group in the program"
grep -q -- "--type=16 " <<<"$resources" || fail "no version information in the program"

# The icon group put back together is the icon the build made, byte for byte (wrestool may
# leave the resource's padding after it).
wrestool --extract --type=14 --output="$WORK/icon.ico" "$EXE"
cmp -s -n "$(stat -c %s "$ICO")" "$WORK/icon.ico" "$ICO" || fail "the program's icon is not $ICO: $(icotool --list "$WORK/icon.ico")"
log "icon: $(icotool --list "$WORK/icon.ico" | sed 's/.*--width=\([0-9]*\).*/\1/' | tr '\n' ' ')pixels"

# The version strings (UTF-16 in the resource), and the numbers Windows compares.
wrestool --extract --raw --type=16 "$EXE" >"$WORK/version.res"
strings=$(strings -a -e l -n 3 "$WORK/version.res")
for field in FileVersion ProductVersion; do
    value=$(grep -A1 -x "$field" <<<"$strings" | tail -n +2 || true)
    [ "$value" = "$VERSION" ] || fail "$field is \"$value\", not $VERSION"
done
grep -A1 -x FileDescription <<<"$strings" | grep -q "^vesko, " || fail "no description of the program"
IFS=. read -r major minor patch <<<"$VERSION"
# VS_FIXEDFILEINFO: its signature, then the structure's version, then the file version as the
# high and low 32-bit words (major.minor, patch.0), little-endian.
numbers=$(od -An -tx4 -v "$WORK/version.res" | tr -s ' \n' ' ' | grep -o 'feef04bd [0-9a-f]* [0-9a-f]* [0-9a-f]*')
expected=$(printf 'feef04bd 00010000 %04x%04x %04x0000' "$major" "$minor" "$patch")
[ "$numbers" = "$expected" ] || fail "the fixed file version reads \"$numbers\", not \"$expected\""
log "version $VERSION in strings and numbers"

timestamp=$(i686-w64-mingw32-objdump -p "$EXE" | sed -n 's/^Time\/Date[[:space:]]*//p')
log "header time: $timestamp"
[[ $timestamp == *1970 ]] || fail "the program's header carries a build time: $timestamp"
finish "the program carries its icon and version $VERSION"
