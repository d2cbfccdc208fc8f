#!/usr/bin/env bash
# tools/check-layers.sh [SRC]: names every #include under src/ that reaches up a floor.
# The floors, bottom first: base (plain helpers that include nothing of ours), platform (the
# system and its stand-in), show (the show's facts and
# the helpers every floor uses), image and geometry (side by side, apart), scenes, timeline,
# app. A backend's entry file (main(), the page's hooks, the Windows entry) sits above app, as
# it starts WinMain. Exits 1 if any include reaches up, listing each.
set -euo pipefail
src=${1:-$(dirname "$0")/../src}
cd "$src"

# What each folder may include besides itself.
declare -A below=(
    [base]=""
    [platform]="base"
    [show]="base platform"
    [image]="base platform show"
    [geometry]="base platform show"
    [scenes]="base platform show image geometry"
    [timeline]="base platform show image geometry scenes"
    [app]="base platform show image geometry scenes timeline"
    [entry]="base platform show image geometry scenes timeline app"
)
entries=" platform/sdl/main.cpp platform/web/main.cpp platform/web/PageHooks.cpp platform/win32/entry.cpp "

found=0
while IFS= read -r file; do
    floor=${file%%/*}
    [[ $entries == *" $file "* ]] && floor=entry
    [[ -v below[$floor] ]] || { echo "$file: in a folder with no floor"; exit 1; }
    allowed=" $floor ${below[$floor]} "
    while IFS= read -r target; do
        top=${target%%/*}
        # A name without a folder is a file beside this one.
        [[ $target == */* && -d $top ]] || continue
        if [[ $allowed != *" $top "* ]]; then
            echo "$file includes $target, a floor above or beside it"
            found=1
        fi
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(find base platform show image geometry scenes timeline app -name '*.h' -o -name '*.cpp' | sort)
exit $found
