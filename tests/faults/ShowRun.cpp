/*
 * Runs the program's WinMain in-process with hooks for the clock, message boxes, frames and idle
 * time, all writing to one ShowRun captured by reference. Each drawn frame moves the fake clock on
 * by 1000/fps ms. When WinMain returns, the platform objects still held are counted, the
 * application is freed and the hooks are reset.
 */
#include "ShowRun.h"

#include "app/Application.h"
#include "show/ShowFacts.h"
#include "platform/hooks.h"
#include "platform/standin/StandIn.h"
#include "timeline/Timeline.h"

#include <string>

bool ShowRun::endedOnTime() const {
    // At 5 fps frames are 0.2 s apart, so with an end of 62.203 the last frame must fall in
    // (62.203, 62.404]; the 1e-3 absorbs the clock's millisecond rounding.
    return lastFrameSeconds > showEnd && lastFrameSeconds <= showEnd + 1.0 / fps + 1e-3;
}

std::ostream& operator<<(std::ostream& out, const ShowRun& run) {
    return out << "exit code " << run.exitCode << ", " << run.frames << " frames at " << run.fps
               << " a second, the last at " << run.lastFrameSeconds << " s of a show ending at " << run.showEnd
               << " s, " << run.messages.size() << " messages, " << run.handlesLeft << " handles left";
}

ShowRun playShow(int fps) {
    ShowRun run;
    run.fps = fps;
    // Integer division: 5 fps gives 200 ms.
    const DWORD step = static_cast<DWORD>(1000 / fps);
    DWORD clock = 0;
    hooks::setClockHook([&] { return clock; });
    hooks::setMessageBoxHook([&](HWND owner, const std::string& text, const std::string& caption, UINT type) {
        if (caption == show::kStartCaption) {
            return IDNO;
        }
        run.messages.push_back({text, caption, type, owner});
        return IDOK;
    });
    hooks::setFrameHook([&](int, int) {
        // Records the time of the frame just drawn, then advances the clock for the next one.
        run.lastFrameSeconds = clock * 0.001;
        ++run.frames;
        clock += step;
    });
    // A show that does not end by itself is stopped at twice its length.
    const unsigned limit = 2 * 63 * static_cast<unsigned>(fps);
    hooks::setIdleHook([&] {
        if (run.frames > limit) {
            PostQuitMessage(99);
        }
    });
    char commandLine[] = "";
    run.exitCode = WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOW);
    run.handlesLeft = standin::state().objects.size() + standin::state().views.size();
    if (theApplication) {
        run.showEnd = theApplication->timeline->scenes[Timeline::kSceneCount - 1]->end;
        // The program never frees its Application; a test that runs it again must.
        delete theApplication;
        theApplication = nullptr;
    }
    // The hooks capture this function's locals by reference, so they must not outlive it.
    hooks::reset();
    return run;
}
