// Seams for tests and tools (not on Windows).
//
// A test or a tool can answer message boxes and record them, replace the clock, choose the
// size of the windows the program opens, see each finished frame before it is presented, act
// whenever the message queue runs empty, and make chosen stand-in calls fail. With no hook set nothing differs from a plain run.
#pragma once

#include "platform/win32.h"

#include <functional>
#include <string>

namespace hooks {

// Called instead of showing a message box; returns the button chosen (IDOK, IDYES, IDNO).
using MessageBoxHook = std::function<int(HWND owner, const std::string& text, const std::string& caption, UINT type)>;
void setMessageBoxHook(MessageBoxHook hook);

// Replaces timeGetTime: milliseconds as an unsigned 32-bit count.
using ClockHook = std::function<DWORD()>;
void setClockHook(ClockHook hook);

// Called by CreateWindowExA with the client size the program asked for; the window is made
// with the size the hook leaves there. When that differs, the program hears of it through
// WM_SIZE both during creation and again from the queue, as from a window made larger just
// after it opened: the program may set its own size once creation returns.
using WindowSizeHook = std::function<void(int& clientWidth, int& clientHeight)>;
void setWindowSizeHook(WindowSizeHook hook);

// Called by SwapBuffers with the window's GL context current, before the frame is presented.
using FrameHook = std::function<void(int width, int height)>;
void setFrameHook(FrameHook hook);

// Called by PeekMessageA each time it finds no message waiting.
using IdleHook = std::function<void()>;
void setIdleHook(IdleHook hook);

// Makes the named stand-in call (for example "wglCreateContext") fail until cleared.
void failCall(const std::string& callName);
void clearFailures();

// Clears every hook and failure, closes every window, context and mapping the stand-in
// still holds, and empties the message queue: a clean slate between tests.
void reset();

}  // namespace hooks
