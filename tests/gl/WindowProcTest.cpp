// The window procedure's message table, message by message.
#include "show/Projection.h"
#include "app/WindowProc.h"
#include "support/GlWindow.h"

#include <gtest/gtest.h>

namespace {

// One message sent to windowProc, with its arguments, the result expected and the state expected
// afterwards.
struct Effect {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result;
    BOOL activeAfter;          // starting from active = FALSE
    int keyAfterIndex;         // key entry looked at afterwards, -1 for none
    BOOL keyAfter;             // its value afterwards, starting from TRUE for key-up and FALSE otherwise
    bool quitPosted;
    GLint viewportHeight;      // 0: viewport not looked at
};

void PrintTo(const Effect& row, std::ostream* out) { *out << row.name; }

class WindowProcTable : public ::testing::TestWithParam<Effect> {};

// Removes only a waiting WM_QUIT and passes its exit code out, so other messages in the queue are
// left alone.
bool quitWaiting(int& code) {
    MSG message;
    if (PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        code = static_cast<int>(message.wParam);
        return true;
    }
    return false;
}

TEST_P(WindowProcTable, HasTheEffectAndResultOfItsRow) {
    GlWindow gl;
    Application& app = gl.application();
    const Effect& row = GetParam();
    app.active = FALSE;
    // The entry starts opposite to what the row expects, so a set, a clear or, for a system key, a
    // kept FALSE all show.
    if (row.keyAfterIndex >= 0) {
        app.keys[row.keyAfterIndex] = row.message == WM_KEYUP ? TRUE : FALSE;
    }
    int code = -1;
    // Drains quits left from earlier work so that only one posted by this call is seen afterwards.
    while (quitWaiting(code)) {
    }

    LRESULT result = windowProc(app.window, row.message, row.wParam, row.lParam);

    EXPECT_EQ(result, row.result);
    EXPECT_EQ(app.active, row.activeAfter);
    if (row.keyAfterIndex >= 0) {
        EXPECT_EQ(app.keys[row.keyAfterIndex], row.keyAfter);
    }
    EXPECT_EQ(quitWaiting(code), row.quitPosted);
    if (row.quitPosted) {
        // A posted quit must carry exit code 0.
        EXPECT_EQ(code, 0);
    }
    // Both GL's viewport and the program's stored height are checked; a 0x0 size yields a height
    // of 1, not 0.
    if (row.viewportHeight != 0) {
        GLint viewport[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[3], row.viewportHeight);
        EXPECT_EQ(viewportHeight, row.viewportHeight);
    }
}

// Active follows only the minimised flag in the high word of wParam: 0 gives TRUE even for
// WA_INACTIVE, and 1 gives FALSE even for a click. A system close goes on to default handling and
// still ends in a posted quit.
INSTANTIATE_TEST_SUITE_P(
    EveryMessage, WindowProcTable,
    ::testing::Values(
        Effect{"ActivateGained", WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), 0, 0, TRUE, -1, FALSE, false, 0},
        Effect{"ActivateLostNotMinimised", WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0, 0, TRUE, -1, FALSE, false, 0},
        Effect{"ActivateMinimised", WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 1), 0, 0, FALSE, -1, FALSE, false, 0},
        Effect{"ActivateClickWhileMinimised", WM_ACTIVATE, MAKEWPARAM(WA_CLICKACTIVE, 1), 0, 0, FALSE, -1, FALSE,
               false, 0},
        Effect{"ScreenSaverSuppressed", WM_SYSCOMMAND, SC_SCREENSAVE, 0, 0, FALSE, -1, FALSE, false, 0},
        Effect{"MonitorPowerSuppressed", WM_SYSCOMMAND, SC_MONITORPOWER, 2, 0, FALSE, -1, FALSE, false, 0},
        Effect{"OtherSystemCommandToDefault", WM_SYSCOMMAND, SC_CLOSE, 0, 0, FALSE, -1, FALSE, true, 0},
        Effect{"ClosePostsQuit", WM_CLOSE, 0, 0, 0, FALSE, -1, FALSE, true, 0},
        Effect{"KeyDownSetsEntry", WM_KEYDOWN, VK_F1, 0, 0, FALSE, VK_F1, TRUE, false, 0},
        Effect{"KeyUpClearsEntry", WM_KEYUP, VK_ESCAPE, 0, 0, FALSE, VK_ESCAPE, FALSE, false, 0},
        Effect{"SystemKeyNotRecorded", WM_SYSKEYDOWN, VK_F10, 0, 0, FALSE, VK_F10, FALSE, false, 0},
        Effect{"SizeSetsViewport", WM_SIZE, SIZE_RESTORED, MAKELPARAM(640, 480), 0, FALSE, -1, FALSE, false, 480},
        Effect{"SizeWithHeightZeroGivesOne", WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(0, 0), 0, FALSE, -1, FALSE, false,
               1}),
    [](const ::testing::TestParamInfo<Effect>& row) { return std::string(row.param.name); });

// The stored width and height, 640 and 400 here, are what the perspective's aspect is taken from,
// so both must match the new viewport.
TEST(WindowProc, SizeStoresWidthAndHeightForThePerspective) {
    GlWindow gl;
    windowProc(gl.application().window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(640, 400));
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 640);
    EXPECT_EQ(viewportWidth, 640);
    EXPECT_EQ(viewportHeight, 400);
}

}  // namespace
