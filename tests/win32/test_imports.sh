# The Windows program is one 32-bit GUI executable that needs nothing but system DLLs:
# the C and C++ runtimes are linked in.
# Usage: test_imports.sh vesko.exe
source "$(dirname "$0")/../support/harness.sh"
takes exe:file -- "$@"
allowed="kernel32.dll user32.dll gdi32.dll opengl32.dll glu32.dll winmm.dll msacm32.dll msvcrt.dll"

headers=$(i686-w64-mingw32-objdump -p "$EXE")
grep -q "^architecture: i386" <<<"$(i686-w64-mingw32-objdump -f "$EXE")" || flaw "not an i386 program"
grep -q "^Magic[[:space:]]*010b" <<<"$headers" || flaw "not PE32"
grep -q "^Subsystem[[:space:]]*00000002" <<<"$headers" || flaw "not a GUI program"

imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr 'A-Z' 'a-z' | sort -u)
echo "imports:" $imports
[ -n "$imports" ] || flaw "no import list found"
for dll in $imports; do
    [[ " $allowed " == *" $dll "* ]] || flaw "imports $dll"
done
# The music needs the codec manager and the wave device; the pictures need GDI and OpenGL.
for dll in msacm32.dll winmm.dll opengl32.dll gdi32.dll; do
    grep -qx "$dll" <<<"$imports" || flaw "$dll is not imported"
done
finish
