// A message box the stand-in draws itself, in an SDL window of its own, with the font the
// program carries (BoxFont). It is shown where SDL's box cannot be: SDL's X11 box needs a core
// font from the X server, and many desktops' servers have none.
//
// Return answers with the first button; Escape and closing the window with the last (No or
// Cancel where there is one, else OK); a click answers with the button clicked. No icon is
// drawn (SDL's X11 box draws none either).
#pragma once

#include "BoxCanvas.h"
#include "BoxFont.h"
#include "BoxLayout.h"
#include "platform/standin/Native.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace standin {

class DrawnMessageBox {
public:
    DrawnMessageBox(const char* caption, const char* text, std::vector<BoxButton> buttons);
    ~DrawnMessageBox();
    DrawnMessageBox(const DrawnMessageBox&) = delete;
    DrawnMessageBox& operator=(const DrawnMessageBox&) = delete;

    // True where SDL's windows reach a screen someone looks at: not SDL's offscreen or dummy
    // drivers, where a box would wait for an answer that cannot come.
    static bool canShow();

    // Shows the box (over `owner`, which may be null) and waits until it is answered or a signal
    // comes; the window is gone when it returns. False when it could not be shown. After a
    // signal, `signal` holds it and `answer` is left as it was.
    bool run(SDL_Window* owner, int& answer, int& signal);

private:
    void paint();
    bool open(SDL_Window* owner);
    void close();
    bool present();
    bool ours(const SDL_Event& event) const;
    void handle(const SDL_Event& event);
    void handleKey(const SDL_KeyboardEvent& key);
    void handleMouse(const SDL_MouseButtonEvent& button);
    void giveBackOthers();

    BoxFont font_;
    std::string caption_;
    std::vector<BoxButton> buttons_;
    std::vector<std::u32string> labels_;
    BoxLayout layout_;
    BoxCanvas canvas_;
    SDL_Window* window_ = nullptr;
    Uint32 windowId_ = 0;
    SDL_Keycode pressedKey_ = SDLK_UNKNOWN;
    int pressedButton_ = -1;
    int chosen_ = -1;
    // Events for the program's other windows that came while the box waited: they are queued
    // again afterwards, so that a close or a key meant for the show is not lost.
    std::vector<SDL_Event> others_;
};

}  // namespace standin
