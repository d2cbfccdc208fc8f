// The message queue: the backend's events in, window messages out.
#include "platform/standin/Native.h"

namespace {

using namespace standin;

// WM_QUIT is not queued but flagged, and handed out once the queue is empty, as Windows does.
struct QuitRequest {
    bool posted = false;
    int code = 0;
};

// The static is shared by PeekMessageA, PostQuitMessage and clearQuitRequest, so at most one quit
// is pending at a time.
QuitRequest& quitRequest() {
    static QuitRequest request;
    return request;
}

bool matches(const MSG& msg, HWND window, UINT filterMin, UINT filterMax) {
    // A null window takes messages for every window, including those posted with no window.
    bool windowMatches = window == nullptr || msg.hwnd == window;
    // Two zero bounds mean no filter. Otherwise the range is inclusive, so filterMin = filterMax =
    // WM_KEYDOWN keeps only key presses.
    bool rangeMatches = (filterMin == 0 && filterMax == 0) || (msg.message >= filterMin && msg.message <= filterMax);
    return windowMatches && rangeMatches;
}

}  // namespace

void standin::post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg{};
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = timeGetTime();
    state().queue.push_back(msg);
}

void standin::postKey(HWND window, int virtualKey, bool down, bool alt, bool repeat) {
    // Alt combinations and F10 are system keys: they never reach WM_KEYDOWN.
    bool system = alt || virtualKey == VK_F10;
    UINT message = system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    // Bits are: repeat count 1; bit 29 for Alt; bit 30 set for repeats and every release; bit 31
    // set for releases. For example, a first Alt+F4 press gives 1 | 1 << 29.
    LPARAM lParam = 1 | (alt ? (1L << 29) : 0) | ((repeat || !down) ? (1L << 30) : 0) | (down ? 0 : (1UL << 31));
    post(window, message, static_cast<WPARAM>(virtualKey), lParam);
}

BOOL PeekMessageA(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT remove) {
    // Backend events become reports, and reports become queued messages before the scan. A message
    // reported during this call can therefore be returned by it.
    native::pumpEvents();
    handOutReports();
    std::deque<MSG>& queue = state().queue;
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (matches(*it, window, filterMin, filterMax)) {
            *message = *it;
            // Without PM_REMOVE the same message is returned again on the next call.
            if (remove & PM_REMOVE) {
                queue.erase(it);
            }
            return TRUE;
        }
    }
    QuitRequest& quit = quitRequest();
    // WM_QUIT comes only after no queued message matches, and only with a null window. The message
    // range is not checked for it.
    if (quit.posted && window == nullptr) {
        *message = MSG{};
        message->message = WM_QUIT;
        message->wParam = static_cast<WPARAM>(quit.code);
        if (remove & PM_REMOVE) {
            quit.posted = false;
        }
        return TRUE;
    }
    // Reaching here means the queue ran empty. Held-back key releases may then pass on the next
    // call, the backend is told, and the idle hook runs.
    releaseHeldKeys();
    native::queueRanEmpty();
    if (state().idleHook) {
        state().idleHook();
    }
    return FALSE;
}

BOOL TranslateMessage(const MSG* message) {
    // The show reads virtual keys only; character messages are never needed.
    return message && (message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN);
}

LRESULT DispatchMessageA(const MSG* message) {
    // Messages posted with no window are never dispatched.
    if (!message || !message->hwnd) {
        return 0;
    }
    return send(message->hwnd, message->message, message->wParam, message->lParam);
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A null window posts a message for no window. A non-null window that is not registered is
    // refused.
    if (window && !find<Window>(window)) {
        return FALSE;
    }
    post(window, message, wParam, lParam);
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    // A second call only replaces the exit code.
    quitRequest().posted = true;
    quitRequest().code = exitCode;
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_SYSKEYDOWN:
            // Alt+F4 asks the window to close through the system menu.
            if (wParam == VK_F4 && (lParam & (1L << 29))) {
                return send(window, WM_SYSCOMMAND, SC_CLOSE, 0);
            }
            return 0;
        case WM_SYSCOMMAND:
            // The low four bits of the command are ignored when comparing.
            if ((wParam & 0xFFF0) == SC_CLOSE) {
                return send(window, WM_CLOSE, 0, 0);
            }
            return 0;
        default:
            return 0;
    }
}

namespace standin {

void clearQuitRequest() { quitRequest() = QuitRequest{}; }

}  // namespace standin
