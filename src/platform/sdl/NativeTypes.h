// What the SDL backend keeps for a window and for a GL context.
#pragma once

#include "platform/standin/StandIn.h"

#include <SDL.h>

namespace standin {

struct NativeWindow {
    SDL_Window* sdl = nullptr;
};

struct NativeContext {
    SDL_GLContext sdl = nullptr;
};

// The window whose SDL id this is, or null.
Window* windowFromSdl(Uint32 sdlWindowId);

}  // namespace standin
