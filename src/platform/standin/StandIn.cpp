#include "platform/standin/StandIn.h"

#include "platform/standin/Native.h"

#include <sys/mman.h>
#include <unistd.h>

namespace standin {

StandInState& state() {
    // Never destroyed: a destructor run at exit would release windows and contexts through a
    // display connection that may be gone by then. The program releases them itself before
    // it ends (hooks::reset).
    static StandInState* instance = new StandInState;
    return *instance;
}

bool failing(const char* callName) {
    // Names match exactly, and a name stays failing until clearFailures or reset removes it.
    return state().failingCalls.count(callName) != 0;
}

bool ensureVideo() {
    StandInState& s = state();
    if (!s.videoReady) {
        // A failed start leaves videoReady false, so the next call tries the backend again.
        s.videoReady = native::startVideo();
    }
    return s.videoReady;
}

void release(const void* handle) {
    // Move the object out first: its destructor may look at the table.
    auto found = state().objects.find(handle);
    if (found == state().objects.end()) {
        return;
    }
    // The local pointer keeps the object alive until the function returns, so its destructor runs
    // after the entry has left the table; an unknown handle is ignored.
    std::unique_ptr<Object> object = std::move(found->second);
    state().objects.erase(found);
}

LRESULT send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* target = find<Window>(window);
    // A handle that is not a live Window, or a window without a procedure, gives 0 and calls
    // nothing.
    if (!target || !target->procedure) {
        return 0;
    }
    return target->procedure(window, message, wParam, lParam);
}

Window::~Window() { native::closeWindow(native); }

File::~File() {
    // A descriptor of -1 means none was ever opened, so nothing is closed.
    if (descriptor >= 0) {
        close(descriptor);
    }
}

FileMapping::~FileMapping() {
    if (descriptor >= 0) {
        close(descriptor);
    }
}

}  // namespace standin

namespace hooks {

using standin::state;

void setMessageBoxHook(MessageBoxHook hook) { state().messageBoxHook = std::move(hook); }
void setClockHook(ClockHook hook) { state().clockHook = std::move(hook); }
void setWindowSizeHook(WindowSizeHook hook) { state().windowSizeHook = std::move(hook); }
void setFrameHook(FrameHook hook) { state().frameHook = std::move(hook); }
void setIdleHook(IdleHook hook) { state().idleHook = std::move(hook); }
void setStepHook(StepHook hook) { state().stepHook = std::move(hook); }
void failCall(const std::string& callName) { state().failingCalls.insert(callName); }
void clearFailures() { state().failingCalls.clear(); }

void markStep(Step step, Edge edge) {
    if (state().stepHook) {
        state().stepHook(step, edge);
    }
}

void reset() {
    standin::StandInState& s = state();
    s.messageBoxHook = nullptr;
    s.clockHook = nullptr;
    s.windowSizeHook = nullptr;
    s.frameHook = nullptr;
    s.idleHook = nullptr;
    s.stepHook = nullptr;
    s.failingCalls.clear();
    s.queue.clear();
    standin::forgetAllReports();
    standin::clearQuitRequest();
    if (s.videoReady) {
        // No context is current while contexts are deleted below; this goes to the backend only
        // once video has started.
        standin::native::makeCurrent(nullptr, nullptr);
    }
    for (auto& view : s.views) {
        // Views are keyed by their mapped address, and munmap needs the length recorded when the
        // view was made.
        munmap(const_cast<void*>(view.first), view.second.size);
    }
    s.views.clear();
    // Contexts before windows, as a program would release them.
    for (auto it = s.objects.begin(); it != s.objects.end();) {
        it = dynamic_cast<standin::GlContext*>(it->second.get()) ? s.objects.erase(it) : std::next(it);
    }
    s.objects.clear();
    s.classes.clear();
    s.focus = nullptr;
    // A negative count means the program hid the cursor; it is shown again before the count starts
    // over at zero.
    if (s.cursorCount < 0 && s.videoReady) {
        standin::native::showCursor(true);
    }
    s.cursorCount = 0;
    s.displayModeChanged = false;
}

}  // namespace hooks
