// The page's events turned into window messages, and the loop's turns back to the browser: at
// every buffer swap, and whenever the queue runs empty without a frame drawn since last time
// (a window not active draws nothing, and a loop that never yields freezes the page).
#include "ContextLoss.h"
#include "NativeTypes.h"
#include "Page.h"
#include "platform/standin/Native.h"
#include "platform/web/fixedgl/FixedGl.h"

#include <deque>
#include <set>

namespace {

using namespace standin;

struct Pump {
    std::deque<int> keys;          // read from the page, not yet posted
    std::set<int> pressedSinceIdle;  // see postKeys
    bool swappedSinceIdle = false;
    bool hidden = false;
    void (*contextRestored)() = nullptr;
};

Pump& pump() {
    static Pump instance;
    return instance;
}

constexpr int kDown = 1 << 16;

HWND focusWindow() { return find<Window>(state().focus) ? state().focus : nullptr; }

// The program drains every message before it looks at its key table, so a key pressed and
// released between two looks would never be seen down: such a release, and whatever follows
// it, waits until the queue has run empty once.
void postKeys() {
    Pump& p = pump();
    for (int event = vesko_page_next_key(); event >= 0; event = vesko_page_next_key()) {
        p.keys.push_back(event);
    }
    while (!p.keys.empty()) {
        int event = p.keys.front();
        int key = event & 0xFF;
        if (!(event & kDown) && p.pressedSinceIdle.count(key) != 0) {
            break;
        }
        p.keys.pop_front();
        if (HWND window = focusWindow()) {
            postKey(window, key, (event & kDown) != 0, false, false);
            if (event & kDown) {
                p.pressedSinceIdle.insert(key);
            }
        }
    }
}

// A page nobody can see is a minimised window: the show pauses, as it does on the desktop.
void postVisibility() {
    Pump& p = pump();
    bool hidden = vesko_page_hidden() != 0;
    HWND window = focusWindow();
    if (hidden == p.hidden || !window) {
        return;
    }
    p.hidden = hidden;
    if (hidden) {
        post(window, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 1), 0);
        post(window, WM_SIZE, SIZE_MINIMIZED, 0);
    } else {
        const NativeWindow& native = *find<Window>(window)->native;
        post(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(native.width, native.height));
        post(window, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), 0);
    }
}

// A context given back empty: the window hears its size again and the program makes its GL
// state and pictures again, as it does in a new window, before it draws its next frame. The
// show's clock runs on meanwhile.
void restoreContext() {
    if (!web::takeRestoredContext()) {
        return;
    }
    if (HWND window = focusWindow()) {
        const NativeWindow& native = *find<Window>(window)->native;
        post(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(native.width, native.height));
    }
    if (pump().contextRestored) {
        pump().contextRestored();
    }
}

}  // namespace

namespace standin {
namespace web {

void setContextRestoredHandler(void (*handler)()) { pump().contextRestored = handler; }

}  // namespace web

namespace native {

void pumpEvents() {
    restoreContext();
    postVisibility();
    postKeys();
}

void queueRanEmpty() {
    Pump& p = pump();
    p.pressedSinceIdle.clear();
    if (!p.swappedSinceIdle) {
        vesko_page_wait_idle();
    }
    p.swappedSinceIdle = false;
}

void swap(NativeWindow&) {
    // The layer draws in runs: the frame's last one is drawn before the browser shows it.
    fixedgl::endFrame();
    pump().swappedSinceIdle = true;
    vesko_page_wait_frame(state().clockHook ? 1 : 0);
}

}  // namespace native
}  // namespace standin
