// Windows as canvases on the page; the page's full screen as the display mode.
#include "NativeTypes.h"
#include "Page.h"
#include "platform/standin/Native.h"

namespace standin {
namespace native {

// The spare context made current (see NativeGl.cpp): a browser without WebGL 2 has no display
// the show can draw on, and the program says it cannot make its window.
bool startVideo() { return makeCurrent(nullptr, nullptr); }

NativeWindow* openWindow(const char* title, int, int, int clientWidth, int clientHeight, DWORD, bool fullscreen) {
    auto* window = new NativeWindow;
    window->canvas = vesko_page_open_canvas(title, clientWidth, clientHeight);
    window->width = clientWidth;
    window->height = clientHeight;
    if (fullscreen) {
        vesko_page_fill_screen(window->canvas);
    }
    return window;
}

void closeWindow(NativeWindow* window) {
    if (window) {
        vesko_page_close_canvas(window->canvas);
        delete window;
    }
}

bool isVisible(const NativeWindow& window) { return window.visible; }

void show(NativeWindow& window) {
    window.visible = true;
    vesko_page_show_canvas(window.canvas, 1);
}

void hide(NativeWindow& window) {
    window.visible = false;
    vesko_page_show_canvas(window.canvas, 0);
}

void minimise(NativeWindow&) {}  // a page cannot minimise its browser

void raise(NativeWindow& window) { vesko_page_focus_canvas(window.canvas); }

void leaveFullscreen(NativeWindow&) { vesko_page_leave_full_screen(); }

// The page scales the canvas to fill the screen, so every mode is there when full screen is.
bool hasMode(const DEVMODEA&) { return vesko_page_can_fill_screen() != 0; }

void showCursor(bool show) { vesko_page_show_cursor(show ? 1 : 0); }

}  // namespace native
}  // namespace standin
