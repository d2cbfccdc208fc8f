// GL contexts over SDL's OpenGL support.
#include "NativeTypes.h"
#include "platform/standin/Native.h"

namespace standin {
namespace native {

NativeContext* createContext(NativeWindow& window) {
    // SDL makes a new context current; WGL does not, so put the previous one back.
    SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext previousContext = SDL_GL_GetCurrentContext();
    SDL_GLContext sdl = SDL_GL_CreateContext(window.sdl);
    SDL_GL_MakeCurrent(previousWindow, previousContext);
    return sdl ? new NativeContext{sdl} : nullptr;
}

void deleteContext(NativeContext* context) {
    if (context) {
        SDL_GL_DeleteContext(context->sdl);
        delete context;
    }
}

bool makeCurrent(NativeWindow* window, NativeContext* context) {
    if (!window || !context) {
        SDL_GL_MakeCurrent(SDL_GL_GetCurrentWindow(), nullptr);
        return true;
    }
    if (SDL_GL_MakeCurrent(window->sdl, context->sdl) != 0) {
        return false;
    }
    // The per-draw animations were made for about 60 frames a second: wait for the display.
    SDL_GL_SetSwapInterval(1);
    return true;
}

bool isCurrent(const NativeContext* context) { return context && SDL_GL_GetCurrentContext() == context->sdl; }

void drawableSize(const NativeWindow& window, int& width, int& height) {
    SDL_GL_GetDrawableSize(window.sdl, &width, &height);
}

void swap(NativeWindow& window) { SDL_GL_SwapWindow(window.sdl); }

}  // namespace native
}  // namespace standin
