/*
 * Makes the two windows and contexts in SDL's offscreen video driver, setting each pair's GL
 * attributes just before it is opened. If SDL video fails to start, nothing is opened; a window or
 * context that fails leaves its pointer null, which ready() reports. The destructor unbinds,
 * deletes contexts before windows, then quits SDL.
 */
#include "fixedgl/ContextPair.h"

#include <cstdio>
#include <initializer_list>

namespace {

// The same colour and depth buffers for both, so that only the pipelines differ.
void setFormat(int profile, int major, int minor) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
}

SDL_Window* openWindow(const char* title, int width, int height) {
    return SDL_CreateWindow(title, 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
}

SDL_GLContext contextFor(SDL_Window* window) {
    // A missing window skips context creation, so the error printed is the window's.
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr) {
        std::fprintf(stderr, "no GL context: %s\n", SDL_GetError());
    }
    return context;
}

}  // namespace

ContextPair::ContextPair(int width, int height) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no SDL video: %s\n", SDL_GetError());
        return;
    }
    setFormat(SDL_GL_CONTEXT_PROFILE_COMPATIBILITY, 2, 1);
    desktopWindow_ = openWindow("desktop GL", width, height);
    desktop_ = contextFor(desktopWindow_);
    // SDL reads these attributes at the next creation, so the ES format must follow the desktop
    // pair's creation.
    setFormat(SDL_GL_CONTEXT_PROFILE_ES, 3, 0);
    esWindow_ = openWindow("OpenGL ES 3.0", width, height);
    es_ = contextFor(esWindow_);
}

ContextPair::~ContextPair() {
    // No context stays current while it is deleted.
    SDL_GL_MakeCurrent(nullptr, nullptr);
    for (SDL_GLContext context : {desktop_, es_}) {
        if (context != nullptr) {
            SDL_GL_DeleteContext(context);
        }
    }
    for (SDL_Window* window : {desktopWindow_, esWindow_}) {
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
    }
    SDL_Quit();
}
