// The Windows entry point is WinMain itself, which the C runtime calls. It lives in the
// application library; this reference makes the linker take it from there.
#include "platform/win32.h"

extern "C" {
extern int(WINAPI* const veskoEntryPoint)(HINSTANCE, HINSTANCE, LPSTR, int);
int(WINAPI* const veskoEntryPoint)(HINSTANCE, HINSTANCE, LPSTR, int) = WinMain;
}
