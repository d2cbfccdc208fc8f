// Private state of the Win32 stand-in, shared by its backends (sdl/: SDL2 and Mesa; web/: the
// browser's page and WebGL 2).
//
// A port of the show to a new system supplies every call declared in platform/win32.h
// (and platform/audio.h). The stand-in keeps all it knows in one StandInState: the window
// classes, every live handle, the message queue and the hooks. Handles are pointers to
// objects registered here, so a stale or foreign handle is recognised and refused, as
// Windows refuses it. What only a real window system can do (windows, GL contexts, events,
// message boxes) is asked of the backend through Native.h, which lists all a backend supplies.
#pragma once

#include "platform/hooks.h"
#include "platform/win32.h"

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace standin {

struct Object {
    virtual ~Object() = default;
};

struct WindowClass {
    WNDPROC procedure = nullptr;
    HINSTANCE instance = nullptr;
    int windowCount = 0;
};

// What the backend keeps for a window and for a GL context (its own types).
struct NativeWindow;
struct NativeContext;

struct Window : Object {
    ~Window() override;
    NativeWindow* native = nullptr;
    std::string className;
    WNDPROC procedure = nullptr;
    DWORD style = 0;
    int pixelFormat = 0;
    bool hasDeviceContext = false;
};

struct DeviceContext : Object {
    Window* window = nullptr;  // null for a memory device context
    HGDIOBJ selected = nullptr;
};

struct GlContext : Object {
    ~GlContext() override;
    NativeContext* native = nullptr;
};

struct DibSection : Object {
    ~DibSection() override;
    BITMAPINFOHEADER header{};
    BYTE* bits = nullptr;  // zeroed memory of its own, freed with the section
    size_t size = 0;
    int selectedInto = 0;  // number of device contexts it is selected into
};

struct File : Object {
    ~File() override;
    int descriptor = -1;
};

struct FileMapping : Object {
    size_t size = 0;
    int descriptor = -1;  // owned duplicate, so the mapping outlives the file handle as on Windows
    ~FileMapping() override;
};

struct View {
    size_t size = 0;
};

struct StandInState {
    std::map<std::string, WindowClass> classes;
    std::map<const void*, std::unique_ptr<Object>> objects;
    std::map<const void*, View> views;
    std::deque<MSG> queue;
    std::set<std::string> failingCalls;
    HWND focus = nullptr;
    int cursorCount = 0;
    bool videoReady = false;
    bool displayModeChanged = false;
    int modeWidth = 0;
    int modeHeight = 0;

    hooks::MessageBoxHook messageBoxHook;
    hooks::ClockHook clockHook;
    hooks::WindowSizeHook windowSizeHook;
    hooks::FrameHook frameHook;
    hooks::IdleHook idleHook;
    hooks::StepHook stepHook;
};

StandInState& state();

// True when a test has asked the named call to fail.
bool failing(const char* callName);

// Starts the backend's video once; false when no display is available.
bool ensureVideo();

template <class T>
T* add(std::unique_ptr<T> object) {
    T* raw = object.get();
    state().objects[raw] = std::move(object);
    return raw;
}

template <class T>
T* find(const void* handle) {
    auto found = state().objects.find(handle);
    return found == state().objects.end() ? nullptr : dynamic_cast<T*>(found->second.get());
}

void release(const void* handle);

// Forgets a posted quit message.
void clearQuitRequest();

// Queues a message for the window, as PostMessage does.
void post(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Queues a key going down or up as Windows does: Alt combinations and F10 as system keys,
// with Alt, repeat and release in the message's flags.
void postKey(HWND window, int virtualKey, bool down, bool alt, bool repeat);

// Calls the window's procedure directly, as SendMessage does.
LRESULT send(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Posts or sends a message: how the window hears of something depends on who made it happen.
using Deliver = void (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The messages a window gets when it is minimised and when it is restored, in Windows' order:
// it loses activation before it shrinks, and is restored to its size before it is activated.
void tellMinimised(HWND window, Deliver deliver);
void tellRestored(HWND window, int clientWidth, int clientHeight, Deliver deliver);

// Turns what the backend has reported into messages, as far as the queue may have them now
// (Native.h, report::).
void handOutReports();
// The queue has run empty: key releases held back until then may follow their presses.
void releaseHeldKeys();
// Forgets what was reported for a window that is gone, or for every window.
void forgetReports(HWND window);
void forgetAllReports();

}  // namespace standin
