// SDL's events turned into window messages.
#include "Interrupts.h"
#include "Keys.h"
#include "NativeTypes.h"
#include "platform/standin/Native.h"

#include <set>

namespace {

using namespace standin;

// Keys whose press was handed out since the queue last ran empty (see pumpSdlEvents). A key
// left here at worst holds back its own release until the next time the queue runs empty.
std::set<SDL_Keycode>& keysPressedSinceIdle() {
    static std::set<SDL_Keycode> keys;
    return keys;
}

void postSdlKey(const SDL_KeyboardEvent& key, HWND window) {
    int virtualKey = virtualKeyFromSdl(key.keysym.sym);
    if (virtualKey != 0) {
        postKey(window, virtualKey, key.type == SDL_KEYDOWN, (key.keysym.mod & KMOD_ALT) != 0, key.repeat != 0);
    }
}

void postWindowEvent(const SDL_WindowEvent& event, Window* window) {
    HWND handle = reinterpret_cast<HWND>(window);
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            post(handle, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 1), 0);
            post(handle, WM_SIZE, SIZE_MINIMIZED, 0);
            break;
        case SDL_WINDOWEVENT_RESTORED: {
            int width = 0;
            int height = 0;
            SDL_GetWindowSize(window->native->sdl, &width, &height);
            post(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
            post(handle, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), 0);
            break;
        }
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            post(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(event.data1, event.data2));
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            state().focus = handle;
            post(handle, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), 0);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST: {
            bool minimised = (SDL_GetWindowFlags(window->native->sdl) & SDL_WINDOW_MINIMIZED) != 0;
            if (state().focus == handle) {
                state().focus = nullptr;
            }
            post(handle, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, minimised ? 1 : 0), 0);
            break;
        }
        case SDL_WINDOWEVENT_CLOSE:
            post(handle, WM_CLOSE, 0, 0);
            break;
        default:
            break;
    }
}

// The window a key goes to. SDL names none while it waits to confirm a focus change (under X
// it waits a fifth of a second after the window gains the focus): keys pressed then belong to
// the window the program gave the focus to, as on Windows, rather than to nobody.
Window* keyWindow(const SDL_KeyboardEvent& key) {
    if (key.windowID != 0) {
        return windowFromSdl(key.windowID);
    }
    return find<Window>(state().focus);
}

void pumpSdlEvents() {
    // Ctrl+C or a termination request ends the show the orderly way, so the display mode is put
    // back and the sound stopped, with an exit code that says which signal it was.
    if (int signal = takeInterrupt()) {
        PostQuitMessage(interruptExitCode(signal));
    }
    if (!state().videoReady) {
        return;
    }
    SDL_PumpEvents();
    // The program drains every message before it looks at its key table, so a key pressed and
    // released between two looks (a quick tap, or keys sent by a tool) would never be seen
    // down. Such a release, and whatever follows it, waits until the queue has run empty once.
    std::set<SDL_Keycode>& pressed = keysPressedSinceIdle();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        if (event.type == SDL_KEYUP && pressed.count(event.key.keysym.sym) != 0) {
            break;
        }
        SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
            if (Window* window = keyWindow(event.key)) {
                postSdlKey(event.key, reinterpret_cast<HWND>(window));
                if (event.type == SDL_KEYDOWN) {
                    pressed.insert(event.key.keysym.sym);
                }
            }
        } else if (event.type == SDL_WINDOWEVENT) {
            if (Window* window = windowFromSdl(event.window.windowID)) {
                postWindowEvent(event.window, window);
            }
        }
        // SDL_QUIT is not read: signals come through takeInterrupt, and a closed window
        // through its own WM_CLOSE.
    }
}

}  // namespace

namespace standin {
namespace native {

void pumpEvents() { pumpSdlEvents(); }

void queueRanEmpty() { keysPressedSinceIdle().clear(); }

}  // namespace native
}  // namespace standin
