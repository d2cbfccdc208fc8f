// What the backend reports, turned into the window messages Windows would send.
#include "platform/standin/Native.h"

#include <deque>
#include <set>

namespace {

using namespace standin;

enum class Kind { Key, Minimised, Restored, Resized, FocusGained, FocusLost, Close };

struct Report {
    Report(Kind what, HWND where) : kind(what), window(where) {}
    Kind kind;
    HWND window;
    int virtualKey = 0;
    bool down = false;
    bool alt = false;
    bool repeat = false;
    bool minimised = false;  // for FocusLost
    int width = 0;
    int height = 0;
};

struct Reports {
    std::deque<Report> waiting;
    // Keys whose press was handed out since the queue last ran empty (see handOutReports). A key
    // left here at worst holds back its own release until the next time the queue runs empty.
    std::set<int> pressedSinceIdle;
};

Reports& reports() {
    static Reports instance;
    return instance;
}

void add(const Report& report) { reports().waiting.push_back(report); }

Report sized(Kind kind, HWND window, int width, int height) {
    Report report(kind, window);
    report.width = width;
    report.height = height;
    return report;
}

void postMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) { post(window, message, wParam, lParam); }

void handOutKey(const Report& report) {
    HWND window = report.window ? report.window : state().focus;
    if (!find<Window>(window)) {
        return;
    }
    postKey(window, report.virtualKey, report.down, report.alt, report.repeat);
    if (report.down) {
        reports().pressedSinceIdle.insert(report.virtualKey);
    }
}

void loseFocus(const Report& report) {
    if (state().focus == report.window) {
        state().focus = nullptr;
    }
    post(report.window, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, report.minimised ? 1 : 0), 0);
}

void handOutWindowReport(const Report& report) {
    HWND window = report.window;
    switch (report.kind) {
        case Kind::Minimised: tellMinimised(window, postMessage); break;
        case Kind::Restored: tellRestored(window, report.width, report.height, postMessage); break;
        case Kind::Resized: post(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(report.width, report.height)); break;
        case Kind::FocusGained:
            state().focus = window;
            post(window, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), 0);
            break;
        case Kind::FocusLost: loseFocus(report); break;
        case Kind::Close: post(window, WM_CLOSE, 0, 0); break;
        case Kind::Key: break;
    }
}

bool heldBack(const Report& report) {
    return report.kind == Kind::Key && !report.down && reports().pressedSinceIdle.count(report.virtualKey) != 0;
}

}  // namespace

namespace standin {

// The program drains every message before it looks at its key table, so a key pressed and
// released between two looks (a quick tap, or keys sent by a tool) would never be seen down.
// Such a release, and whatever was reported after it, waits until the queue has run empty once.
void handOutReports() {
    std::deque<Report>& waiting = reports().waiting;
    while (!waiting.empty() && !heldBack(waiting.front())) {
        Report report = waiting.front();
        waiting.pop_front();
        if (report.kind == Kind::Key) {
            handOutKey(report);
        } else if (find<Window>(report.window)) {
            handOutWindowReport(report);
        }
    }
}

void releaseHeldKeys() { reports().pressedSinceIdle.clear(); }

void forgetReports(HWND window) {
    std::deque<Report>& waiting = reports().waiting;
    for (auto it = waiting.begin(); it != waiting.end();) {
        it = it->window == window ? waiting.erase(it) : std::next(it);
    }
}

void forgetAllReports() { reports() = Reports{}; }

void tellMinimised(HWND window, Deliver deliver) {
    deliver(window, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 1), 0);
    deliver(window, WM_SIZE, SIZE_MINIMIZED, 0);
}

void tellRestored(HWND window, int clientWidth, int clientHeight, Deliver deliver) {
    deliver(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(clientWidth, clientHeight));
    deliver(window, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), 0);
}

namespace report {

void key(HWND window, int virtualKey, bool down, bool alt, bool repeat) {
    Report report(Kind::Key, window);
    report.virtualKey = virtualKey;
    report.down = down;
    report.alt = alt;
    report.repeat = repeat;
    add(report);
}

void minimised(HWND window) { add(Report(Kind::Minimised, window)); }

void restored(HWND window, int clientWidth, int clientHeight) {
    add(sized(Kind::Restored, window, clientWidth, clientHeight));
}

void resized(HWND window, int clientWidth, int clientHeight) {
    add(sized(Kind::Resized, window, clientWidth, clientHeight));
}

void focusGained(HWND window) { add(Report(Kind::FocusGained, window)); }

void focusLost(HWND window, bool minimised) {
    Report report(Kind::FocusLost, window);
    report.minimised = minimised;
    add(report);
}

void closeAsked(HWND window) { add(Report(Kind::Close, window)); }

}  // namespace report
}  // namespace standin
