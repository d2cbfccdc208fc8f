// Windows, display modes and the cursor over SDL's video.
#include "NativeTypes.h"
#include "XErrors.h"
#include "platform/standin/Native.h"

#include <cstdlib>

namespace standin {

namespace {

void setGlAttributes() {
    // SDL needs the pixel format before the window exists; SetPixelFormat checks against this.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
}

Uint32 sdlFlagsFor(DWORD style, bool fullscreen) {
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if (style & WS_POPUP) {
        flags |= SDL_WINDOW_BORDERLESS;
    }
    if (style & WS_THICKFRAME) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN;
    }
    return flags;
}

bool bitsMatch(Uint32 format, DWORD bitsPerPixel) {
    // A "32-bit" desktop is 24 bits of colour in 32-bit pixels; SDL reports either.
    int bits = SDL_BITSPERPIXEL(format);
    return bitsPerPixel == static_cast<DWORD>(bits) || (bitsPerPixel == 32 && bits == 24);
}

bool modeMatches(const DEVMODEA& mode, const SDL_DisplayMode& offered) {
    bool sizeMatches = (!(mode.dmFields & DM_PELSWIDTH) || offered.w == static_cast<int>(mode.dmPelsWidth)) &&
                       (!(mode.dmFields & DM_PELSHEIGHT) || offered.h == static_cast<int>(mode.dmPelsHeight));
    bool depthMatches = !(mode.dmFields & DM_BITSPERPEL) || bitsMatch(offered.format, mode.dmBitsPerPel);
    return sizeMatches && depthMatches;
}

}  // namespace

Window* windowFromSdl(Uint32 sdlWindowId) {
    SDL_Window* sdl = SDL_GetWindowFromID(sdlWindowId);
    for (auto& entry : state().objects) {
        auto* window = dynamic_cast<Window*>(entry.second.get());
        if (window && window->native && window->native->sdl == sdl) {
            return window;
        }
    }
    return nullptr;
}

namespace native {

bool startVideo() {
    survivingXErrors();
    // The show reads key codes, never composed text, so X's input method needs no compose
    // table; parsing the locale's (thousands of lines, uncached for root) was a tenth of the
    // start-up. A compose file the user names is kept.
    setenv("XCOMPOSEFILE", "/dev/null", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    survivingXErrors();  // again, in case SDL put handlers of its own in front
    return true;
}

NativeWindow* openWindow(const char* title, int x, int y, int clientWidth, int clientHeight, DWORD style,
                         bool fullscreen) {
    setGlAttributes();
    SDL_Window* sdl = SDL_CreateWindow(title, x, y, clientWidth, clientHeight, sdlFlagsFor(style, fullscreen));
    return sdl ? new NativeWindow{sdl} : nullptr;
}

void closeWindow(NativeWindow* window) {
    if (window) {
        SDL_DestroyWindow(window->sdl);
        delete window;
    }
}

bool isVisible(const NativeWindow& window) { return (SDL_GetWindowFlags(window.sdl) & SDL_WINDOW_SHOWN) != 0; }
void show(NativeWindow& window) { SDL_ShowWindow(window.sdl); }
void hide(NativeWindow& window) { SDL_HideWindow(window.sdl); }
void minimise(NativeWindow& window) { SDL_MinimizeWindow(window.sdl); }
void raise(NativeWindow& window) { SDL_RaiseWindow(window.sdl); }

void leaveFullscreen(NativeWindow& window) {
    if (SDL_GetWindowFlags(window.sdl) & SDL_WINDOW_FULLSCREEN) {
        SDL_SetWindowFullscreen(window.sdl, 0);
    }
}

bool hasMode(const DEVMODEA& mode) {
    // The mode the desktop is in is always there, even where the driver lists no modes
    // (SDL's offscreen driver lists none).
    SDL_DisplayMode offered;
    if (SDL_GetDesktopDisplayMode(0, &offered) == 0 && modeMatches(mode, offered)) {
        return true;
    }
    for (int i = 0; i < SDL_GetNumDisplayModes(0); ++i) {
        if (SDL_GetDisplayMode(0, i, &offered) == 0 && modeMatches(mode, offered)) {
            return true;
        }
    }
    return false;
}

void showCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

}  // namespace native
}  // namespace standin
