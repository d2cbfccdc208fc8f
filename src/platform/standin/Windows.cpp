// Window classes, windows, device contexts of windows, the cursor and display modes.
#include "platform/standin/Native.h"

namespace {

using namespace standin;

// Frame sizes of a sizable captioned window, as a desktop of today draws them.
constexpr LONG kFrame = 8;
// Added above the frame when the style has the whole of WS_CAPTION.
constexpr LONG kCaption = 23;

// A window's handle is the address of its Window, which is also its key in the object table, so
// find<Window> turns the handle back into the window.
HWND handleOf(Window* window) { return reinterpret_cast<HWND>(window); }

// Wraps send to fit Deliver, which returns nothing.
void sendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) { send(window, message, wParam, lParam); }

bool coversDisplayMode(DWORD style, int width, int height) {
    const StandInState& s = state();
    // Native full screen only for a popup whose client size equals the set mode exactly: a 640x480
    // mode and a 640x480 popup match, a 640x480 captioned window does not.
    return s.displayModeChanged && (style & WS_POPUP) && width == s.modeWidth && height == s.modeHeight;
}

void leaveFullscreenWindows() {
    // Every live window is asked to leave full screen, whether or not it was opened in it.
    for (auto& entry : state().objects) {
        auto* window = dynamic_cast<Window*>(entry.second.get());
        if (window) {
            native::leaveFullscreen(*window->native);
        }
    }
}

}  // namespace

BOOL RegisterClassA(const WNDCLASSA* windowClass) {
    // The class name is copied into the map, so the caller's buffer need not outlive the call.
    if (failing("RegisterClassA") || !windowClass || !windowClass->lpszClassName || !windowClass->lpfnWndProc) {
        return FALSE;
    }
    auto inserted = state().classes.emplace(windowClass->lpszClassName, WindowClass{});
    if (!inserted.second) {
        return FALSE;  // already registered, as Windows refuses it
    }
    inserted.first->second.procedure = windowClass->lpfnWndProc;
    inserted.first->second.instance = windowClass->hInstance;
    return TRUE;
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE) {
    if (failing("UnregisterClassA") || !className) {
        return FALSE;
    }
    auto found = state().classes.find(className);
    // A class is removed only while no window of it is left; the instance argument is not looked
    // at.
    if (found == state().classes.end() || found->second.windowCount > 0) {
        return FALSE;
    }
    state().classes.erase(found);
    return TRUE;
}

// With a thick frame and a caption and no menu, a 0,0,640,480 rect becomes -8,-31,648,488, that is
// 656 by 519; the extended style is ignored.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD) {
    if (!rect) {
        return FALSE;
    }
    if (style & WS_THICKFRAME) {
        rect->left -= kFrame;
        rect->right += kFrame;
        rect->bottom += kFrame;
        rect->top -= kFrame;
    } else if (style & WS_BORDER) {
        rect->left -= 1;
        rect->right += 1;
        rect->bottom += 1;
        rect->top -= 1;
    }
    // Both bits of WS_CAPTION are needed, so WS_BORDER alone adds no caption height.
    if ((style & WS_CAPTION) == WS_CAPTION) {
        rect->top -= kCaption;
    }
    if (menu) {
        rect->top -= 20;
    }
    return TRUE;
}

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND, HMENU menu, HINSTANCE, LPVOID) {
    if (failing("CreateWindowExA") || !className || !ensureVideo()) {
        return nullptr;
    }
    auto windowClass = state().classes.find(className);
    if (windowClass == state().classes.end()) {
        return nullptr;
    }
    // The backend sizes the client area: take off what AdjustWindowRectEx added.
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, style, menu != nullptr, exStyle);
    // The frame is measured around an empty rect: for a thick captioned style 656 by 519 gives a
    // 640 by 480 client area.
    int clientWidth = width - (frame.right - frame.left);
    int clientHeight = height - (frame.bottom - frame.top);
    const int askedWidth = clientWidth;
    const int askedHeight = clientHeight;
    if (state().windowSizeHook) {
        // The hook may change the size; a result of zero or less fails creation.
        state().windowSizeHook(clientWidth, clientHeight);
    }
    if (clientWidth <= 0 || clientHeight <= 0) {
        return nullptr;
    }
    NativeWindow* native = native::openWindow(windowName ? windowName : "", x, y, clientWidth, clientHeight, style,
                                              coversDisplayMode(style, clientWidth, clientHeight));
    if (!native) {
        return nullptr;
    }
    auto window = std::make_unique<Window>();
    window->native = native;
    window->className = className;
    window->procedure = windowClass->second.procedure;
    window->style = style;
    // The window is in the table before WM_CREATE, so the procedure can already use its handle.
    HWND handle = handleOf(add(std::move(window)));
    // Counted so that UnregisterClassA refuses the class while this window lives.
    ++windowClass->second.windowCount;
    // As on Windows, the procedure hears of the window's size before creation returns.
    send(handle, WM_CREATE, 0, 0);
    send(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(clientWidth, clientHeight));
    if (clientWidth != askedWidth || clientHeight != askedHeight) {
        // A window given another size than asked for, as a window manager may: the program
        // can set its own size once creation returns, and hears the real one afterwards.
        post(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(clientWidth, clientHeight));
    }
    return handle;
}

BOOL DestroyWindow(HWND handle) {
    Window* window = find<Window>(handle);
    if (failing("DestroyWindow") || !window) {
        return FALSE;
    }
    // Sent while the window is still registered, so the procedure can use it; afterwards its
    // device contexts, queued messages and reports are dropped before the Window itself, whose
    // destructor closes the native window.
    send(handle, WM_DESTROY, 0, 0);
    StandInState& s = state();
    if (s.focus == handle) {
        s.focus = nullptr;
    }
    auto windowClass = s.classes.find(window->className);
    if (windowClass != s.classes.end()) {
        --windowClass->second.windowCount;
    }
    for (auto it = s.objects.begin(); it != s.objects.end();) {
        auto* dc = dynamic_cast<DeviceContext*>(it->second.get());
        it = (dc && dc->window == window) ? s.objects.erase(it) : std::next(it);
    }
    for (auto it = s.queue.begin(); it != s.queue.end();) {
        it = it->hwnd == handle ? s.queue.erase(it) : std::next(it);
    }
    forgetReports(handle);
    release(handle);
    return TRUE;
}

BOOL ShowWindow(HWND handle, int command) {
    Window* window = find<Window>(handle);
    if (!window) {
        return FALSE;
    }
    bool wasVisible = native::isVisible(*window->native);
    if (command == SW_HIDE) {
        native::hide(*window->native);
    } else if (command == SW_MINIMIZE) {
        native::minimise(*window->native);
        tellMinimised(handle, sendMessage);
    } else {
        native::show(*window->native);
        // Showing activates the window before ShowWindow returns, as on Windows.
        send(handle, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), 0);
    }
    // Reports whether the window was visible before the command, not after it.
    return wasVisible ? TRUE : FALSE;
}

BOOL SetForegroundWindow(HWND handle) {
    Window* window = find<Window>(handle);
    if (!window) {
        return FALSE;
    }
    native::raise(*window->native);
    return TRUE;
}

HWND SetFocus(HWND handle) {
    StandInState& s = state();
    HWND previous = s.focus;
    // A handle that is not a live window leaves the focus as it was and returns null; a null
    // handle clears it.
    if (handle && !find<Window>(handle)) {
        return nullptr;
    }
    s.focus = handle;
    return previous;
}

HWND GetFocus() { return state().focus; }

HDC GetDC(HWND handle) {
    Window* window = find<Window>(handle);
    if (failing("GetDC") || !window) {
        return nullptr;
    }
    // A class with its own device context hands out the same one every time.
    for (auto& entry : state().objects) {
        auto* dc = dynamic_cast<DeviceContext*>(entry.second.get());
        if (dc && dc->window == window) {
            return reinterpret_cast<HDC>(dc);
        }
    }
    auto dc = std::make_unique<DeviceContext>();
    dc->window = window;
    return reinterpret_cast<HDC>(add(std::move(dc)));
}

int ReleaseDC(HWND handle, HDC dcHandle) {
    auto* dc = find<DeviceContext>(dcHandle);
    // Gives 1 only for a window's device context released with that same window; a memory device
    // context gives 0. Nothing is freed either way.
    if (failing("ReleaseDC") || !dc || !dc->window || reinterpret_cast<HWND>(dc->window) != handle) {
        return 0;
    }
    return 1;  // an own device context stays with its window until the window goes
}

int ShowCursor(BOOL show) {
    StandInState& s = state();
    // Visible while the count is at least zero: one hide from zero gives -1 and hides it, one show
    // brings it back. The count is kept even before video starts.
    s.cursorCount += show ? 1 : -1;
    if (s.videoReady) {
        native::showCursor(s.cursorCount >= 0);
    }
    return s.cursorCount;
}

// The handle is the name pointer itself; nothing is loaded.
HICON LoadIconA(HINSTANCE, LPCSTR name) { return reinterpret_cast<HICON>(const_cast<char*>(name)); }

HCURSOR LoadCursorA(HINSTANCE, LPCSTR name) { return reinterpret_cast<HCURSOR>(const_cast<char*>(name)); }

LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags) {
    StandInState& s = state();
    if (failing("ChangeDisplaySettingsA")) {
        return DISP_CHANGE_FAILED;
    }
    if (!mode) {
        // Windows leave full screen only if a mode had been set.
        if (s.displayModeChanged) {
            leaveFullscreenWindows();
        }
        s.displayModeChanged = false;
        return DISP_CHANGE_SUCCESSFUL;
    }
    if (!ensureVideo() || !(flags & CDS_FULLSCREEN) || !native::hasMode(*mode)) {
        return DISP_CHANGE_BADMODE;
    }
    // Only the size is recorded; windows opened later at that size as popups get full screen, and
    // windows already open are not changed.
    s.displayModeChanged = true;
    s.modeWidth = static_cast<int>(mode->dmPelsWidth);
    s.modeHeight = static_cast<int>(mode->dmPelsHeight);
    return DISP_CHANGE_SUCCESSFUL;
}

HMODULE GetModuleHandleA(LPCSTR moduleName) {
    static char programModule;
    // The program's module is the address of a static byte, the same on every call; any named
    // module gives null.
    return moduleName ? nullptr : reinterpret_cast<HMODULE>(&programModule);
}
