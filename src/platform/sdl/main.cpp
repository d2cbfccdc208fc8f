// The SDL backend of the stand-in (standin/Native.h lists what it supplies), for the desktop:
// SDL2 and Mesa's OpenGL, SDL2_mixer for the sound. What it supports:
//
//   window position   yes: where the program asks (the window manager may move it)
//   display modes     those the display lists, and the desktop's own; full screen in the mode
//   minimise          yes, both ways: ShowWindow(SW_MINIMIZE), and the window manager's
//   Alt, repeat keys  yes: Alt combinations and F10 as system keys, repeats flagged
//   message boxes     SDL's box; its own drawn box (messagebox/) where SDL's cannot be shown;
//                     standard error, answered with the first button, where there is no display
//   signals           SIGINT and SIGTERM end the show the orderly way, boxes open or not
//   sound             SDL2_mixer (SdlMixerAudio.cpp); silent where there is no device
//
// This file is the process entry point: it catches the signals, enters the data folder and
// calls WinMain.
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
