#!/usr/bin/env bash
# The release archive unpacks to a folder that plays: the program under Wine, driven as a
# person would, started from the folder above it (as a shortcut may start it), so that it must
# find its data beside itself. No to the start-up question gives the window
# "kwo -=vesko=- demo", which draws (a screenshot is not all black) with no message box about
# a picture; Escape ends the program with exit code 0. Its README.txt is the info text the
# Linux archive carries, with Windows line ends.
# Usage: test_release.sh vesko-win32.zip WINE_DIR
set -euo pipefail
zip=$(realpath -m "$1")
WINE_DIR=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine.sh"
[ -f "$zip" ] || fail "no $zip: build the vesko-win32-zip target"

unpacked=$WINE_DIR/release
rm -rf "$unpacked"
mkdir -p "$unpacked"
unzip -q "$zip" -d "$unpacked"
for file in vesko/vesko.exe vesko/README.txt vesko/data/zik.mp3; do
    [ -f "$unpacked/$file" ] || fail "the archive has no $file"
done
ls "$unpacked"/vesko/data/*.bmp >/dev/null 2>&1 || fail "the archive has no pictures"
tr -d '\r' <"$unpacked/vesko/README.txt" | cmp -s - "$here/../../cmake/vesko-readme.txt" ||
    fail "README.txt is not the info text"
grep -q $'\r$' "$unpacked/vesko/README.txt" || fail "README.txt has no Windows line ends"

start_display
cd "$unpacked"
[ ! -e data ] || fail "the folder the program is started in holds data/: the case would prove nothing"
timeout 120 wine vesko/vesko.exe >"$unpacked/wine.log" 2>&1 &
pid=$!
started_pids+=("$pid")

box=$(wait_window vesko.exe "$CAPTION_QUESTION" 30) || fail "no start-up question"
answer_no "$box"
window=$(wait_window vesko.exe "$CAPTION_WINDOW" 30) || fail "no window after answering No"

drawn=no
for _ in $(seq 40); do
    check_no_message_box vesko.exe
    if window_not_black "$window"; then
        drawn=yes
        break
    fi
    sleep 0.25
done
[ "$drawn" = yes ] || fail "the window stayed black"
size=$(client_size "$window")
[ "$size" = 800x600 ] || fail "the window's client area is $size, not 800x600"
echo "the window draws, client area $size"

press_key "$window" Escape
wait_exit "$pid" 20
[ "$exit_code" = 0 ] || fail "exit code after Escape: $exit_code"
echo "Escape ends the program with exit code 0"
