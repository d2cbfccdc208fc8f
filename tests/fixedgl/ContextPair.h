// Two GL contexts side by side in SDL's offscreen driver (Mesa through EGL): a desktop
// compatibility context, whose fixed-function pipeline is the reference, and an OpenGL ES 3.0
// context for the fixedgl layer. Each draws into its own window of the same size and format.
#pragma once

#include <SDL.h>

class ContextPair {
public:
    ContextPair(int width, int height);
    ~ContextPair();
    ContextPair(const ContextPair&) = delete;
    ContextPair& operator=(const ContextPair&) = delete;

    bool ready() const { return desktop_ != nullptr && es_ != nullptr; }
    void useDesktop() { SDL_GL_MakeCurrent(desktopWindow_, desktop_); }
    void useEs() { SDL_GL_MakeCurrent(esWindow_, es_); }

private:
    SDL_Window* desktopWindow_ = nullptr;
    SDL_Window* esWindow_ = nullptr;
    SDL_GLContext desktop_ = nullptr;
    SDL_GLContext es_ = nullptr;
};
