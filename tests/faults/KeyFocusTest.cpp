// Keys SDL hands over without naming a window: it does so while it waits to confirm a focus
// change (under X, a fifth of a second after every new window gains the focus), so a quick F1
// after a toggle arrives this way. Such a key belongs to the window that has the focus.
#include "support/GlWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

void pushUnaddressedKey(Uint32 type, SDL_Keycode key, SDL_Scancode scancode) {
    SDL_Event event{};
    event.type = type;
    event.key.windowID = 0;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = scancode;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

struct Seen {
    HWND window;
    UINT message;
    WPARAM key;
};

std::vector<Seen> keyMessages() {
    std::vector<Seen> seen;
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_KEYDOWN || message.message == WM_KEYUP) {
            seen.push_back({message.hwnd, message.message, message.wParam});
        }
    }
    return seen;
}

TEST(UnaddressedKeys, GoToTheFocusWindowAndToNobodyWithoutOne) {
    GlWindow gl;
    HWND window = gl.application().window;
    ASSERT_EQ(GetFocus(), window) << "createWindow gives its window the focus";
    keyMessages();

    pushUnaddressedKey(SDL_KEYDOWN, SDLK_F1, SDL_SCANCODE_F1);
    std::vector<Seen> down = keyMessages();
    pushUnaddressedKey(SDL_KEYUP, SDLK_F1, SDL_SCANCODE_F1);
    std::vector<Seen> up = keyMessages();
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].window, window);
    EXPECT_EQ(down[0].message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(down[0].key, static_cast<WPARAM>(VK_F1));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].message, static_cast<UINT>(WM_KEYUP));

    // Once the window has lost the focus (minimised, another window chosen), nobody gets them.
    SetFocus(nullptr);
    pushUnaddressedKey(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    pushUnaddressedKey(SDL_KEYUP, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(keyMessages().empty());
}

}  // namespace
