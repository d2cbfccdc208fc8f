// The timeline's frames with real GL: when it switches scenes, what it calls on them, and the
// frame that ends the show.
#include "gl/RecordingScene.h"
#include "support/GlWindow.h"
#include "support/MessageLog.h"

#include "show/Projection.h"
#include "show/ShowFacts.h"
#include "platform/hooks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// This time lies past the end of every scene in the show.
constexpr float kAfterAll = 1000.0f;
// Where the first scene ends: the second one's start.
constexpr float kFirstEnd = show::kScenes[1].start;

// Returns the next float above `seconds`. For 5.0f that is 5 + 2^-21, about 5.00000048, the first
// time a switch test can use.
float justAfter(float seconds) { return std::nextafter(seconds, std::numeric_limits<float>::infinity()); }

// Removes only a WM_QUIT message from this thread's queue and reports its wParam as the exit code.
// It returns false when none is waiting.
bool takeQuit(int& code) {
    MSG message;
    if (PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        code = static_cast<int>(message.wParam);
        return true;
    }
    return false;
}

class TimelineDraw : public ::testing::Test {
protected:
    // The recording scenes are installed before any frame is drawn. Quit messages left in the
    // queue by earlier tests are drained so that takeQuit only sees the ones this test causes.
    TimelineDraw() {
        installRecordingScenes(timeline(), record);
        int code = 0;
        while (takeQuit(code)) {
        }
    }

    Timeline& timeline() { return *gl.application().timeline; }
    float end(int index) { return timeline().scenes[index]->end; }

    // Members are built in the order they are declared, so the log and the record exist before the
    // window does and are destroyed after it.
    MessageLog messages;
    SceneRecord record;
    GlWindow gl{true};
};

// A sequence of frame times and the calls the scenes must see, in order.
struct FrameRun {
    const char* name;
    std::vector<float> times;  // negative values name "just after the end of scene -1 - value"
    std::vector<std::string> calls;
    // This is the scene index the timeline must be on after the last time in the run.
    int currentAfter;
};

void PrintTo(const FrameRun& run, std::ostream* out) { *out << run.name; }

class TimelineFrames : public TimelineDraw, public ::testing::WithParamInterface<FrameRun> {};

TEST_P(TimelineFrames, SwitchesOncePerFrameAndCallsEachSceneInTurn) {
    const FrameRun& run = GetParam();
    for (float time : run.times) {
        if (time < 0.0f) {
            // A value of -1 - i becomes the float just after scene i's end. For example, -3.0f
            // gives index 2, so the time is justAfter(end(2)).
            time = justAfter(end(static_cast<int>(-1.0f - time)));
        }
        timeline().draw(time);
    }
    EXPECT_EQ(record.names(), run.calls);
    EXPECT_EQ(timeline().current, run.currentAfter);
}

// -1 - i stands for the first float after the end of scene i.
INSTANTIATE_TEST_SUITE_P(
    Schedule, TimelineFrames,
    ::testing::Values(
        FrameRun{"FirstFrameDrawsSceneZeroWithoutEnter", {0.0f, 1.0f}, {"draw0", "draw0"}, 0},
        FrameRun{"EndItselfStillDrawsTheScene", {kFirstEnd}, {"draw0"}, 0},
        FrameRun{"FirstTimePastTheEndSwitches", {kFirstEnd, -1.0f}, {"draw0", "leave0", "enter1", "draw1"}, 1},
        FrameRun{"EachEndInTurn",
                 {-1.0f, -2.0f, -3.0f, -4.0f},
                 {"leave0", "enter1", "draw1", "leave1", "enter2", "draw2", "leave2", "enter3", "draw3", "leave3",
                  "enter4", "draw4"},
                 4},
        FrameRun{"StallIntoSceneThreeSwitchesOncePerFrame",
                 {1.0f, 40.0f, 40.0f, 40.0f, 40.0f},
                 {"draw0", "leave0", "enter1", "draw1", "leave1", "enter2", "draw2", "leave2", "enter3", "draw3",
                  "draw3"},
                 3},
        FrameRun{"StallPastTheShowVisitsEverySceneThenEnds",
                 {1.0f, kAfterAll, kAfterAll, kAfterAll, kAfterAll, kAfterAll},
                 {"draw0", "leave0", "enter1", "draw1", "leave1", "enter2", "draw2", "leave2", "enter3", "draw3",
                  "leave3", "enter4", "draw4", "leave4"},
                 4}),
    [](const ::testing::TestParamInfo<FrameRun>& run) { return std::string(run.param.name); });

// The camera state left behind by an overlay must not reach a scene. Each draw call has to see the
// modelview translated to z = -10 and a projection that is not orthographic, and the projectionW
// value shows which one it is.
TEST_F(TimelineDraw, EveryDrawGetsTheFrameTimeUnderThePerspectiveCameraTenUnitsOut) {
    // Leave the GL as an overlay would: orthographic, with a moved modelview.
    setOrthoProjection();
    glTranslatef(3.0f, 4.0f, 5.0f);
    timeline().draw(1.25f);
    timeline().draw(kAfterAll);
    ASSERT_EQ(record.names(), (std::vector<std::string>{"draw0", "leave0", "enter1", "draw1"}));
    EXPECT_EQ(record.calls[0].seconds, 1.25f);
    // The frame that switches scenes passes the same time to the new scene's draw as it would have
    // passed to the old one's.
    EXPECT_EQ(record.calls[3].seconds, kAfterAll) << "the switch hands the new scene the same time";
    for (int i : {0, 3}) {
        EXPECT_EQ(record.calls[i].modelviewZ, -10.0f);
        EXPECT_EQ(record.calls[i].projectionW, -1.0f) << "not the perspective projection";
    }
}

// Four switches bring the timeline to the last scene, index 4. The frame after that scene's end
// only leaves it, posts a quit with code 0 and leaves the screen cleared.
TEST_F(TimelineDraw, FramePastTheLastSceneQuitsAndShowsOnlyTheClearedScreen) {
    for (int i = 0; i < 4; ++i) {
        timeline().draw(justAfter(end(i)));
    }
    ASSERT_EQ(timeline().current, 4);
    EXPECT_EQ(gl.pixel(400, 300), (Rgb{255, 255, 255})) << "the recording scene paints the frame white";
    int code = -1;
    // No quit may be posted while the last scene is still running.
    EXPECT_FALSE(takeQuit(code)) << "quit posted before the show's end";
    record.calls.clear();

    // Leave something on screen that only a clear removes.
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    // Red is cleared onto the frame and the clear colour is then set back to black, so only a
    // clear by the timeline can turn every byte to zero.
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    timeline().draw(justAfter(end(4)));

    EXPECT_EQ(record.names(), (std::vector<std::string>{"leave4"}));
    EXPECT_EQ(timeline().current, 4);
    ASSERT_TRUE(takeQuit(code)) << "no quit message after the last scene";
    EXPECT_EQ(code, 0);
    std::vector<uint8_t> pixels = gl.readPixels();
    // Every byte equals zero only when nothing at all was drawn after the clear.
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0), static_cast<long>(pixels.size()))
        << "the closing frame is not just the cleared screen";
}

// initGl loads all five scenes. Two switches follow, and then a window re-creation through
// toggleFullscreen loads all five again without calling leave or enter.
TEST_F(TimelineDraw, LoadAllLoadsEverySceneInOrderAfterTheFixedStateAgainAfterAToggle) {
    Application& app = gl.application();
    app.initGl();
    timeline().draw(justAfter(end(0)));
    timeline().draw(justAfter(end(1)));
    app.destroyWindow();
    ASSERT_TRUE(app.toggleFullscreen());

    const std::vector<std::string> loads{"load0", "load1", "load2", "load3", "load4"};
    std::vector<std::string> expected = loads;
    expected.insert(expected.end(), {"leave0", "enter1", "draw1", "leave1", "enter2", "draw2"});
    expected.insert(expected.end(), loads.begin(), loads.end());
    EXPECT_EQ(record.names(), expected);
    for (const SceneCall& call : record.calls) {
        // rfind with position 0 only matches at the start, so this picks out the load calls.
        if (call.what.rfind("load", 0) == 0) {
            SCOPED_TRACE(call.what);
            EXPECT_TRUE(call.lighting) << "loaded before initGl set its state";
            EXPECT_EQ(call.depthFunc, GL_LEQUAL);
        }
    }
    // Two switches left the show on scene 2, and re-creating the window must keep it there.
    EXPECT_EQ(timeline().current, 2) << "a toggle does not move the show";
}

}  // namespace
