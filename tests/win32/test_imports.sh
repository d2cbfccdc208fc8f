#!/usr/bin/env bash
# The Windows program is one 32-bit GUI executable that needs nothing but system DLLs:
# the C and C++ runtimes are linked in.
# Usage: test_imports.sh vesko.exe
set -euo pipefail
exe=$1
allowed="kernel32.dll user32.dll gdi32.dll opengl32.dll glu32.dll winmm.dll msacm32.dll msvcrt.dll"

headers=$(i686-w64-mingw32-objdump -p "$exe")
status=0
grep -q "^architecture: i386" <<<"$(i686-w64-mingw32-objdump -f "$exe")" || { echo "FAILED: not an i386 program"; status=1; }
grep -q "^Magic[[:space:]]*010b" <<<"$headers" || { echo "FAILED: not PE32"; status=1; }
grep -q "^Subsystem[[:space:]]*00000002" <<<"$headers" || { echo "FAILED: not a GUI program"; status=1; }

imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr 'A-Z' 'a-z' | sort -u)
echo "imports:" $imports
[ -n "$imports" ] || { echo "FAILED: no import list found"; status=1; }
for dll in $imports; do
    case " $allowed " in
        *" $dll "*) ;;
        *) echo "FAILED: imports $dll"; status=1 ;;
    esac
done
# The music needs the codec manager and the wave device; the pictures need GDI and OpenGL.
for dll in msacm32.dll winmm.dll opengl32.dll gdi32.dll; do
    grep -qx "$dll" <<<"$imports" || { echo "FAILED: $dll is not imported"; status=1; }
done
exit $status
