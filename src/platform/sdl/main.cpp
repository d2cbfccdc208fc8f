// The process entry point on systems without WinMain.
#include "Interrupts.h"
#include "platform/DataFolder.h"
#include "platform/hooks.h"
#include "platform/win32.h"

#include <SDL.h>

int main() {
    standin::catchInterrupts();
    DataFolder::enter();
    char commandLine[] = "";
    int exitCode = WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOW);
    hooks::reset();
    SDL_Quit();
    return exitCode;
}
