// The message and frame loop on the real stand-in and real GL, driven as the window would be:
// messages posted to the program's window, a clock the test moves, and actions taken whenever
// the loop finds its queue empty (one "pass" each).
#include "show/ShowFacts.h"
#include "gl/RecordingScene.h"
#include "support/GlWindow.h"
#include "support/MessageLog.h"

#include "app/MainLoop.h"
#include "platform/hooks.h"
#include "platform/sdl/Interrupts.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <memory>
#include <vector>

namespace {

// Large enough that the seconds lose their fraction if anything on the way is a float.
constexpr DWORD kStartMilliseconds = 3000000123u;
// A loop that should have ended by now is stopped with this code.
constexpr int kRunaway = 99;
constexpr int kRunawayPass = 300;

enum class Act {
    Minimise,
    Restore,
    EscapeDown,
    EscapeUp,
    F1Down,
    Close,
    Quit7,
    FailWindowCreation,
    ClockPastTheShow,
    // Through SDL, as the window system delivers them: a key pressed and released at once,
    // and an interrupt (Ctrl+C in the terminal).
    EscapeTap,
    F1Tap,
    Interrupt,
    Terminate,
};

void pushKey(Uint32 type, SDL_Keycode key, SDL_Scancode scancode) {
    SDL_Event event{};
    event.type = type;
    event.key.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = scancode;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void tap(SDL_Keycode key, SDL_Scancode scancode) {
    pushKey(SDL_KEYDOWN, key, scancode);
    pushKey(SDL_KEYUP, key, scancode);
}

struct Step {
    int pass;
    std::vector<Act> acts;
};

class MainLoop : public ::testing::Test {
protected:
    MainLoop() {
        // The clock is read by the Application's constructor: drive it from the start.
        hooks::setClockHook([this] { return now; });
        gl = std::make_unique<GlWindow>(false);
        installRecordingScenes(*app().timeline, record);
        app().initGl();
        drainMessages();
        hooks::setFrameHook([this](int, int) { ++frames; });
    }

    ~MainLoop() override { gl.reset(); }

    Application& app() { return gl->application(); }

    // Dispatches whatever the window sent while it was being made, so each run starts alike.
    static void drainMessages() {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message != WM_QUIT) {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
        }
    }

    void act(Act what) {
        HWND window = app().window;
        switch (what) {
            case Act::Minimise: PostMessageA(window, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 1), 0); break;
            case Act::Restore: PostMessageA(window, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), 0); break;
            case Act::EscapeDown: PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 1); break;
            case Act::EscapeUp: PostMessageA(window, WM_KEYUP, VK_ESCAPE, 1); break;
            case Act::F1Down: PostMessageA(window, WM_KEYDOWN, VK_F1, 1); break;
            case Act::Close: PostMessageA(window, WM_CLOSE, 0, 0); break;
            case Act::Quit7: PostQuitMessage(7); break;
            case Act::FailWindowCreation: hooks::failCall("CreateWindowExA"); break;
            case Act::ClockPastTheShow: now += 100000; break;
            case Act::EscapeTap: tap(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE); break;
            case Act::F1Tap: tap(SDLK_F1, SDL_SCANCODE_F1); break;
            case Act::Interrupt:
                standin::catchInterrupts();
                std::raise(SIGINT);
                break;
            case Act::Terminate:
                standin::catchInterrupts();
                std::raise(SIGTERM);
                break;
        }
    }

    LoopEnd run(const std::vector<Step>& steps) {
        std::map<int, std::vector<Act>> script;
        for (const Step& step : steps) {
            script[step.pass] = step.acts;
        }
        hooks::setIdleHook([this, script] {
            ++pass;
            framesAtPass[pass] = frames;
            auto found = script.find(pass);
            if (found != script.end()) {
                for (Act what : found->second) {
                    act(what);
                }
            }
            if (pass == kRunawayPass) {
                PostQuitMessage(kRunaway);
            }
        });
        LoopEnd end = runMainLoop(app());
        hooks::setIdleHook(nullptr);
        return end;
    }

    // Frames drawn in passes from..to-1.
    int framesBetween(int from, int to) { return framesAtPass.at(to) - framesAtPass.at(from); }
    int toggles() const { return record.count("load0") - 1; }

    DWORD now = kStartMilliseconds;
    MessageLog messages;
    SceneRecord record;
    std::unique_ptr<GlWindow> gl;
    int pass = 0;
    int frames = 0;
    std::map<int, int> framesAtPass;
};

struct LoopCase {
    const char* name;
    std::vector<Step> steps;
    bool toggleFailed;
    int exitCode;
    int lastPass;  // the idle pass after which the loop ended
    int toggles;
    bool lastPassDraws;
    int quietFrom;  // passes from quietFrom to quietTo-1 draw no frame (0: not checked)
    int quietTo;
};

void PrintTo(const LoopCase& row, std::ostream* out) { *out << row.name; }

class MainLoopRun : public MainLoop, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(MainLoopRun, EndsAsTheKeysAndMessagesSay) {
    const LoopCase& row = GetParam();
    LoopEnd end = run(row.steps);

    EXPECT_EQ(end.toggleFailed, row.toggleFailed);
    EXPECT_EQ(end.exitCode, row.exitCode);
    EXPECT_EQ(pass, row.lastPass);
    EXPECT_EQ(toggles(), row.toggles);
    EXPECT_EQ(frames - framesAtPass[pass] == 1, row.lastPassDraws) << frames - framesAtPass[pass] << " frames";
    if (row.quietTo != 0) {
        EXPECT_EQ(framesBetween(row.quietFrom, row.quietTo), 0) << "frames drawn while minimised";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, MainLoopRun,
    ::testing::Values(
        LoopCase{"EscapeEndsWithZero", {{1, {Act::EscapeDown}}}, false, 0, 2, 0, false, 0, 0},
        LoopCase{"QuitCodeIsTheExitCode", {{3, {Act::Quit7}}}, false, 7, 3, 0, true, 0, 0},
        LoopCase{"CloseEndsWithZero", {{2, {Act::Close}}}, false, 0, 2, 0, true, 0, 0},
        // Waiting messages are handled first; the quit then ends the loop before the keys are looked at.
        LoopCase{"QuitEndsBeforeWaitingKeysAreActedOn",
                 {{1, {Act::F1Down, Act::EscapeDown, Act::Quit7}}}, false, 7, 1, 0, true, 0, 0},
        // Pressed and released while minimised: after the restore the show goes on.
        LoopCase{"EscapeWhileMinimisedIsIgnored",
                 {{1, {Act::Minimise, Act::EscapeDown}}, {10, {Act::EscapeUp}}, {11, {Act::Restore}},
                  {20, {Act::Quit7}}},
                 false, 7, 20, 0, true, 2, 12},
        LoopCase{"EscapeHeldThroughARestoreEnds",
                 {{1, {Act::Minimise, Act::EscapeDown}}, {10, {Act::Restore}}}, false, 0, 11, 0, false, 2, 11},
        // Auto-repeat sends a new key-down now and then; each one toggles once, holding does not.
        LoopCase{"HeldF1TogglesOncePerKeyDown",
                 {{1, {Act::F1Down}}, {20, {Act::F1Down}}, {30, {Act::Quit7}}}, false, 7, 30, 2, true, 0, 0},
        LoopCase{"F1TogglesWhileMinimised", {{1, {Act::Minimise, Act::F1Down}}, {5, {Act::Quit7}}}, false, 7, 5, 1,
                 true, 0, 0},
        LoopCase{"EscapeAndF1TogetherToggleThenEnd", {{1, {Act::EscapeDown, Act::F1Down}}}, false, 0, 2, 1, false, 0,
                 0},
        LoopCase{"FailedToggleEndsAtOnce", {{1, {Act::FailWindowCreation, Act::F1Down, Act::EscapeDown}}}, true, 0,
                 2, 0, false, 0, 0},
        // A tap is seen by the loop even though press and release arrive together.
        LoopCase{"EscapeTapEnds", {{3, {Act::EscapeTap}}}, false, 0, 4, 0, false, 0, 0},
        LoopCase{"F1TapTogglesOnce", {{3, {Act::F1Tap}}, {10, {Act::Quit7}}}, false, 7, 10, 1, true, 0, 0},
        // Ctrl+C and a termination request end the show the orderly way, with 128 + the signal.
        LoopCase{"InterruptEndsWith130", {{3, {Act::Interrupt}}}, false, 130, 3, 0, true, 0, 0},
        LoopCase{"TerminateEndsWith143", {{3, {Act::Terminate}}}, false, 143, 3, 0, true, 0, 0},
        // One scene further per frame, then the quit posted in a frame that shows only the cleared screen.
        LoopCase{"ShowEndsByItself", {{2, {Act::ClockPastTheShow}}}, false, 0, 6, 0, true, 0, 0}),
    [](const ::testing::TestParamInfo<LoopCase>& row) { return std::string(row.param.name); });

TEST_F(MainLoop, EscapeAndF1TogetherLeaveANewWorkingWindow) {
    LoopEnd end = run({{1, {Act::EscapeDown, Act::F1Down}}});
    EXPECT_FALSE(end.toggleFailed);
    ASSERT_NE(app().window, nullptr);
    EXPECT_NE(app().glContext, nullptr);
    std::vector<std::string> loadsThenNothing{"load0", "load1", "load2", "load3", "load4"};
    std::vector<std::string> calls = record.names();
    ASSERT_GE(calls.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(calls.end() - 5, calls.end()), loadsThenNothing)
        << "a frame was drawn after the toggle";
}

TEST_F(MainLoop, FailedToggleShowsWhyAndLeavesNoWindow) {
    LoopEnd end = run({{1, {Act::FailWindowCreation, Act::F1Down}}});
    EXPECT_TRUE(end.toggleFailed);
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back(), (ShownMessage{show::kWindowCreationFailed, show::kErrorCaption, MB_OK | MB_ICONWARNING}));
    EXPECT_EQ(app().window, nullptr);
    EXPECT_EQ(app().glContext, nullptr);
}

TEST_F(MainLoop, ShowEndingByItselfDrawsEverySceneAndCallsLeaveAndEnterOnce) {
    run({{2, {Act::ClockPastTheShow}}});
    for (int i = 0; i < Timeline::kSceneCount; ++i) {
        SCOPED_TRACE(i);
        std::string index = std::to_string(i);
        EXPECT_GE(record.count("draw" + index), 1);
        EXPECT_EQ(record.count("leave" + index), 1);
        EXPECT_EQ(record.count("enter" + index), i == 0 ? 0 : 1);
    }
}

TEST_F(MainLoop, FramesGetSecondsSinceConstructionRoundedToFloatOnlyAtTheEnd) {
    const double start = static_cast<double>(kStartMilliseconds) * 0.001;
    ASSERT_EQ(app().startSeconds, start);

    now = kStartMilliseconds + 1837;
    app().drawFrame();
    ASSERT_EQ(record.names().back(), "draw0");
    const float expected = static_cast<float>(static_cast<double>(now) * 0.001 - start);
    EXPECT_EQ(record.calls.back().seconds, expected);
    EXPECT_NEAR(record.calls.back().seconds, 1.837f, 1e-4f);
}

TEST_F(MainLoop, AlignTimelineMovesTheScheduleToNow) {
    std::vector<float> starts;
    for (const auto& scene : app().timeline->scenes) {
        starts.push_back(scene->start);
    }
    now = kStartMilliseconds + 2501;
    app().alignTimeline();
    const float x = static_cast<float>(static_cast<double>(now) * 0.001 - app().startSeconds);
    ASSERT_NEAR(x, 2.501f, 1e-4f);
    for (int i = 0; i < Timeline::kSceneCount; ++i) {
        SCOPED_TRACE(i);
        const Scene& scene = *app().timeline->scenes[i];
        EXPECT_EQ(scene.start, starts[i] + x);
        EXPECT_EQ(scene.end, scene.start + scene.duration);
    }
    // Show time 0 is now: the first scene is drawn for the whole of its length.
    now += 2900;
    app().drawFrame();
    now += 100;
    app().drawFrame();
    EXPECT_EQ(record.names().back(), "draw1");
    EXPECT_EQ(record.count("draw0"), 1);
}

}  // namespace
