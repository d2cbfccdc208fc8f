// The page's events reported to the stand-in, which turns them into window messages, and the
// loop's turns back to the browser: at every buffer swap, and whenever the queue runs empty
// without a frame drawn since last time (a window not active draws nothing, and a loop that
// never yields freezes the page).
#include "ContextLoss.h"
#include "EventPump.h"
#include "NativeTypes.h"
#include "Page.h"
#include "platform/standin/Native.h"

namespace {

using namespace standin;

struct Pump {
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

// The page's keys go to the window with the focus; the page takes no key with Alt, and passes on
// no repeats.
void reportKeys() {
    for (int event = vesko_page_next_key(); event >= 0; event = vesko_page_next_key()) {
        report::key(nullptr, event & 0xFF, (event & kDown) != 0, false, false);
    }
}

// A page nobody can see is a minimised window: the show pauses, as it does on the desktop.
void reportVisibility() {
    Pump& p = pump();
    bool hidden = vesko_page_hidden() != 0;
    HWND window = focusWindow();
    if (hidden == p.hidden || !window) {
        return;
    }
    p.hidden = hidden;
    if (hidden) {
        report::minimised(window);
    } else {
        const NativeWindow& native = *find<Window>(window)->native;
        report::restored(window, native.width, native.height);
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
        report::resized(window, native.width, native.height);
    }
    if (pump().contextRestored) {
        pump().contextRestored();
    }
}

}  // namespace

namespace standin {
namespace web {

void setContextRestoredHandler(void (*handler)()) { pump().contextRestored = handler; }

void frameSwapped() {
    pump().swappedSinceIdle = true;
    vesko_page_wait_frame(state().clockHook ? 1 : 0);
}

}  // namespace web

namespace native {

void pumpEvents() {
    restoreContext();
    reportVisibility();
    reportKeys();
}

void queueRanEmpty() {
    Pump& p = pump();
    if (!p.swappedSinceIdle) {
        vesko_page_wait_idle();
    }
    p.swappedSinceIdle = false;
}

}  // namespace native
}  // namespace standin
