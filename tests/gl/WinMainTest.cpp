// The entry point run whole, in-process, with its questions answered by the test and the
// loop ended from the idle hook: what it asks, which mode it opens and what it returns.
#include "support/MessageLog.h"

#include "app/Application.h"
#include "show/ShowFacts.h"
#include "platform/hooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const ShownMessage kStartQuestion{show::kStartQuestion, show::kStartCaption,
                                  MB_YESNO | MB_ICONQUESTION};
const ShownMessage kFallbackQuestion{
    show::kFallbackQuestion, show::kFallbackCaption,
    MB_YESNO | MB_ICONWARNING};
const ShownMessage kWillClose{show::kWillClose, show::kErrorCaption, MB_OK | MB_ICONERROR};
const ShownMessage kNoWindow{show::kWindowCreationFailed, show::kErrorCaption, MB_OK | MB_ICONWARNING};

enum class Ending { Quit5, Escape, FailingToggle };

struct EntryRun {
    const char* name;
    int startAnswer;
    int fallbackAnswer;
    bool windowFails;
    Ending ending;
    std::vector<ShownMessage> shown;  // leaving out the scenes' picture messages
    int exitCode;
    bool loopRan;
    bool fullscreenAtEnd;
};

void PrintTo(const EntryRun& run, std::ostream* out) { *out << run.name; }

class WinMainRun : public ::testing::TestWithParam<EntryRun> {
protected:
    ~WinMainRun() override {
        // The program never frees its Application; a test that runs it again must.
        delete theApplication;
        theApplication = nullptr;
        hooks::reset();
    }
};

// The tests run where there is no 800x600 display mode (SDL's offscreen display is 1024x768),
// so asking for full screen always brings the fallback question.
TEST_P(WinMainRun, AsksOpensAndReturns) {
    const EntryRun& run = GetParam();
    // Answered by caption: the scenes' picture messages may come between the questions.
    std::vector<ShownMessage> shown;
    hooks::setMessageBoxHook([&](HWND owner, const std::string& text, const std::string& caption, UINT type) {
        if (caption == show::kPictureCaption || caption == "Error") {
            return IDOK;
        }
        shown.push_back({text, caption, type, owner});
        if (caption == kStartQuestion.caption) {
            return run.startAnswer;
        }
        return caption == kFallbackQuestion.caption ? run.fallbackAnswer : IDOK;
    });
    if (run.windowFails) {
        hooks::failCall("CreateWindowExA");
    }
    int passes = 0;
    bool fullscreenAtEnd = false;
    hooks::setIdleHook([&] {
        Application* app = theApplication;
        ++passes;
        fullscreenAtEnd = app->fullscreen != FALSE;
        if (passes == 3) {
            switch (run.ending) {
                case Ending::Quit5: PostQuitMessage(5); break;
                case Ending::Escape: PostMessageA(app->window, WM_KEYDOWN, VK_ESCAPE, 1); break;
                case Ending::FailingToggle:
                    hooks::failCall("CreateWindowExA");
                    PostMessageA(app->window, WM_KEYDOWN, VK_F1, 1);
                    break;
            }
        }
        if (passes == 300) {
            PostQuitMessage(99);  // a loop that should have ended
        }
    });

    char commandLine[] = "";
    int exitCode = WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOW);

    EXPECT_EQ(shown, run.shown);
    for (const ShownMessage& message : shown) {
        EXPECT_EQ(message.owner, nullptr) << message;
    }
    EXPECT_EQ(exitCode, run.exitCode);
    EXPECT_EQ(passes > 0, run.loopRan);
    if (run.loopRan) {
        EXPECT_EQ(fullscreenAtEnd, run.fullscreenAtEnd);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, WinMainRun,
    ::testing::Values(
        EntryRun{"NoIsWindowedAndTheQuitCodeIsReturned", IDNO, 0, false, Ending::Quit5, {kStartQuestion}, 5, true,
                 false},
        EntryRun{"EscapeReturnsZero", IDNO, 0, false, Ending::Escape, {kStartQuestion}, 0, true, false},
        // Anything but No asks for full screen, here refused by the display.
        EntryRun{"YesThenWindowedAfterAll", IDYES, IDYES, false, Ending::Quit5,
                 {kStartQuestion, kFallbackQuestion}, 5, true, false},
        EntryRun{"NoAnswerAtAllMeansFullScreen", 0, IDYES, false, Ending::Quit5,
                 {kStartQuestion, kFallbackQuestion}, 5, true, false},
        EntryRun{"YesThenNoEndsBeforeTheShow", IDYES, IDNO, false, Ending::Quit5,
                 {kStartQuestion, kFallbackQuestion, kWillClose}, 0, false, false},
        EntryRun{"NoWindowEndsBeforeTheShow", IDNO, 0, true, Ending::Quit5, {kStartQuestion, kNoWindow}, 0, false,
                 false},
        // The failed re-creation ends the program at once, whatever else was waiting.
        EntryRun{"FailedToggleReturnsZero", IDNO, IDYES, false, Ending::FailingToggle,
                 {kStartQuestion, kFallbackQuestion, kNoWindow}, 0, true, false}),
    [](const ::testing::TestParamInfo<EntryRun>& run) { return std::string(run.param.name); });

}  // namespace
