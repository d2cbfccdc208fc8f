#!/usr/bin/env bash
# The release archive unpacks to a folder that plays: the program under Wine, driven as a
# person would, started from the folder above it (as a shortcut may start it), so that it must
# find its data beside itself. No to the start-up question gives the show's window, which draws
# (a screenshot is not all black) with no message box about a picture; Escape ends the program
# with exit code 0. It holds every file the show reads, and its README.txt is the info text the
# Linux archive carries (with the version), with Windows line ends.
# Usage: test_release.sh vesko-win32.zip WINE_DIR HOST_BUILD_DIR
source "$(dirname "$0")/../support/harness.sh"
source "$(dirname "$0")/wine.sh"
takes zip:file wine_dir:dir build:build -- "$@"
wine_use "$WINE_DIR"
[ -f "$ZIP" ] || fail "no $ZIP: build the vesko-win32-zip target"

unpacked=$WORK/release
mkdir -p "$unpacked"
unzip -q "$ZIP" -d "$unpacked"
for file in vesko.exe README.txt "$VESKO_SOUNDTRACK" "${VESKO_PICTURES[@]}"; do
    [ -f "$unpacked/vesko/$file" ] || fail "the archive has no $file"
done
tr -d '\r' <"$unpacked/vesko/README.txt" | cmp -s - "$BUILD_DIR/README.txt" ||
    fail "README.txt is not the info text of the Linux build"
grep -q $'\r$' "$unpacked/vesko/README.txt" || fail "README.txt has no Windows line ends"

start_xvfb 1024x768
[ ! -e "$unpacked/data" ] || fail "the folder the program is started in holds data/: the case would prove nothing"
start_show "$unpacked" vesko/vesko.exe

drawn=no
for _ in $(seq 40); do
    check_no_message_box
    if window_drawn "$SHOW_WINDOW"; then
        drawn=yes
        break
    fi
    sleep 0.25
done
[ "$drawn" = yes ] || fail "the window stayed black"
size=$(client_size "$SHOW_WINDOW")
[ "$size" = 800x600 ] || fail "the window's client area is $size, not 800x600"
log "the window draws, client area $size"

press_key "$SHOW_WINDOW" Escape
wait_exit 20
expect_exit 0
finish "Escape ends the program with exit code 0"
