#!/usr/bin/env bash
# tools/check-layers.sh [SRC]: names every #include under src/ that reaches up a floor.
# The floors, bottom first: platform (the system and its stand-in), show (the show's facts and
# the helpers every floor uses), image and geometry (side by side, apart), scenes, timeline,
# app. A backend's entry file (main(), the page's hooks, the Windows entry) sits above app, as
# it starts WinMain. Exits 1 if any include reaches up, listing each.
set -euo pipefail
src=${1:-$(dirname "$0")/../src}
cd "$src"

# What each folder may include besides itself.
declare -A below=(
    [platform]="platform"
    [show]="platform"
    [image]="platform show"
    [geometry]="platform show"
    [scenes]="platform show image geometry"
    [timeline]="platform show image geometry scenes"
    [app]="platform show image geometry scenes timeline"
    [entry]="platform show image geometry scenes timeline app"
)
entries=" platform/sdl/main.cpp platform/web/main.cpp platform/web/PageHooks.cpp platform/win32/entry.cpp "

found=0
while IFS= read -r file; do
    floor=${file%%/*}
    [[ $entries == *" $file "* ]] && floor=entry
    allowed=" $floor ${below[$floor]:?"$file: a folder with no floor"} "
    while IFS= read -r target; do
        top=${target%%/*}
        # A name without a folder is a file beside this one.
        [[ $target == */* && -d $top ]] || continue
        if [[ $allowed != *" $top "* ]]; then
            echo "$file includes $target, a floor above or beside it"
            found=1
        fi
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(find platform show image geometry scenes timeline app -name '*.h' -o -name '*.cpp' | sort)
exit $found
