// Seams for tests and tools (not on Windows, where only the step marks exist, and do nothing).
//
// A test or a tool can answer message boxes and record them, replace the clock, choose the
// size of the windows the program opens, see each finished frame before it is presented, act
// whenever the message queue runs empty, learn when each start-up and re-creation step begins
// and ends, and make chosen stand-in calls fail. With no hook set nothing differs from a plain
// run.
#pragma once

#include "platform/win32.h"

#include <functional>
#include <string>

namespace hooks {

// The steps of start-up and of the F1 re-creation that a benchmark times: creating the window
// with its GL context (which includes loading every scene), loading the scenes, opening the
// sound, lining the schedule up with the music, destroying the window, re-creating it.
enum class Step { Create, LoadAll, Sound, AlignTimeline, DestroyWindow, ToggleFullscreen };
enum class Edge { Begins, Ends };

#ifdef _WIN32
// The Windows build has no hooks: the marks cost nothing there.
inline void markStep(Step, Edge) {}
#else
// Called by the application where a step begins and where it ends.
void markStep(Step step, Edge edge);
#endif

// Marks a step's beginning where it is made and its end where it goes out of scope, whichever
// way the function leaves.
class StepMark {
public:
    explicit StepMark(Step step) : step_(step) { markStep(step_, Edge::Begins); }
    ~StepMark() { markStep(step_, Edge::Ends); }
    StepMark(const StepMark&) = delete;
    StepMark& operator=(const StepMark&) = delete;

private:
    Step step_;
};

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

// Called by markStep.
using StepHook = std::function<void(Step step, Edge edge)>;
void setStepHook(StepHook hook);

// Makes the named stand-in call (for example "wglCreateContext") fail until cleared.
void failCall(const std::string& callName);
void clearFailures();

// Clears every hook and failure, closes every window, context and mapping the stand-in
// still holds, and empties the message queue: a clean slate between tests.
void reset();

}  // namespace hooks
