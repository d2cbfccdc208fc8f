// The Windows layer: the system itself answers every call of win32.h, so window position,
// display modes, minimise, Alt and repeat keys and message boxes are Windows' own; the sound
// calls are answered over ACM and waveOut (AcmWaveOutAudio.cpp); there are no hooks and no
// signals to catch (a windowed program gets none).
//
// The entry point is WinMain itself, which the C runtime calls. It lives in the application
// library; this reference makes the linker take it from there.
#include "platform/DataFolder.h"
#include "platform/win32.h"

extern "C" {
extern int(WINAPI* const veskoEntryPoint)(HINSTANCE, HINSTANCE, LPSTR, int);
int(WINAPI* const veskoEntryPoint)(HINSTANCE, HINSTANCE, LPSTR, int) = WinMain;
}

namespace {

// Runs before WinMain, as the C runtime sets up this file's statics first: a program started
// from a shortcut or another folder still finds the data beside it.
const bool inDataFolder = DataFolder::enter();

}  // namespace
