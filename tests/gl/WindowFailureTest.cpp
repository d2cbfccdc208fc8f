// What the user is told when opening or closing the window fails, reached by making one
// platform call fail, and what is left behind.
#include "support/MessageLog.h"

#include "app/Application.h"
#include "show/ShowFacts.h"
#include "platform/gl.h"
#include "platform/hooks.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Creation errors are expected as warning boxes and release errors as information boxes; every
// expected message below is built from one of these two flag sets.
const UINT kCreationFlags = MB_OK | MB_ICONWARNING;
const UINT kShutdownFlags = MB_OK | MB_ICONINFORMATION;
const char* const kFallbackText =
    show::kFallbackQuestion;

// The will-close message shares the error caption but carries the error icon, so it is spelled out
// below rather than built here.
ShownMessage creationError(const char* text) { return {text, show::kErrorCaption, kCreationFlags}; }
ShownMessage shutdownError(const char* text) { return {text, show::kShutdownErrorCaption, kShutdownFlags}; }
const ShownMessage kFallbackQuestion{kFallbackText, show::kFallbackCaption, MB_YESNO | MB_ICONWARNING};
const ShownMessage kWillClose{show::kWillClose, show::kErrorCaption, MB_OK | MB_ICONERROR};

// A display mode the display really has, so that full screen can be reached in any video driver.
bool desktopSize(int& width, int& height) {
    // Either failing call returns false before width and height are touched, and the full-screen
    // rows assert on it, so they stop instead of asking for a mode the display may lack.
    SDL_DisplayMode mode;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        return false;
    }
    width = mode.w;
    height = mode.h;
    return true;
}

// Net number of ShowCursor(FALSE) calls still in force.
int cursorHides() {
    // ShowCursor returns the display counter after its change: with one hide in force the counter
    // is -1, TRUE makes it 0, and 1 - 0 gives 1; with none it returns 1, giving 0. The FALSE call
    // puts the counter back.
    int count = ShowCursor(TRUE);
    ShowCursor(FALSE);
    return 1 - count;
}

class WindowFailure : public ::testing::Test {
protected:
    // Failures are cleared first so that a failure a row left armed does not also hit this
    // clean-up. theApplication is set to null without delete, because app lives in the fixture
    // rather than on the heap.
    ~WindowFailure() override {
        hooks::clearFailures();
        app.destroyWindow();
        theApplication = nullptr;
        hooks::reset();
    }

    void expectNoHandles() {
        EXPECT_EQ(app.window, nullptr);
        EXPECT_EQ(app.deviceContext, nullptr);
        EXPECT_EQ(app.glContext, nullptr);
    }

    // True when the window class is still registered (and unregisters it).
    bool classStillRegistered() { return UnregisterClassA("OpenGL", app.moduleInstance) != FALSE; }

    // Declared before app, so it is constructed first and destroyed last, and is in place for
    // app's whole life.
    MessageLog messages;
    Application app{false};
};

// One creation step made to fail: failingCall names the platform call and shown the messages
// expected, in order.
struct CreationFailure {
    const char* name;
    const char* failingCall;
    bool fullscreen;  // in a display mode the display has
    std::vector<ShownMessage> shown;
};

void PrintTo(const CreationFailure& row, std::ostream* out) { *out << row.name; }

class CreateWindowFailure : public WindowFailure, public ::testing::WithParamInterface<CreationFailure> {};

TEST_P(CreateWindowFailure, ShowsItsMessagesInOrderAndLeavesNothingOpen) {
    const CreationFailure& row = GetParam();
    // Windowed rows keep 800x600. Full-screen rows take the desktop's own size so the mode change
    // succeeds and the step under test fails, not the mode, which would bring the fallback
    // question instead.
    int width = 800;
    int height = 600;
    if (row.fullscreen) {
        ASSERT_TRUE(desktopSize(width, height));
    }
    hooks::failCall(row.failingCall);

    EXPECT_FALSE(app.createWindow(app.title.c_str(), width, height, 32, row.fullscreen));

    EXPECT_EQ(messages.shown(), row.shown);
    for (const ShownMessage& message : messages.shown()) {
        EXPECT_EQ(message.owner, nullptr) << message;
    }
    expectNoHandles();
    EXPECT_EQ(cursorHides(), 0) << "the cursor stays hidden";
    // Only a failed registration has nothing to undo; every later failure unregisters the class.
    EXPECT_FALSE(classStillRegistered());

    // The log is emptied so that only the second attempt counts, and with nothing failing that
    // attempt must show no message at all.
    hooks::clearFailures();
    messages.clear();
    EXPECT_TRUE(app.createWindow(app.title.c_str(), width, height, 32, row.fullscreen))
        << "the half-made window stands in the way of a new one";
    EXPECT_EQ(messages.shown(), std::vector<ShownMessage>{});
}

INSTANTIATE_TEST_SUITE_P(
    EveryStep, CreateWindowFailure,
    ::testing::Values(
        CreationFailure{"RegisterClass", "RegisterClassA", false,
                        {creationError(show::kRegisterClassFailed)}},
        CreationFailure{"CreateWindow", "CreateWindowExA", false, {creationError(show::kWindowCreationFailed)}},
        CreationFailure{"GetDC", "GetDC", false, {creationError(show::kDeviceContextFailed)}},
        CreationFailure{"ChoosePixelFormat", "ChoosePixelFormat", false,
                        {creationError(show::kNoPixelFormat)}},
        CreationFailure{"SetPixelFormat", "SetPixelFormat", false, {creationError(show::kSetPixelFormatFailed)}},
        CreationFailure{"CreateContext", "wglCreateContext", false,
                        {creationError(show::kRenderingContextFailed)}},
        // The release in the clean-up fails too, and says so before the creation error.
        CreationFailure{"MakeCurrent", "wglMakeCurrent", false,
                        {shutdownError(show::kReleaseDcAndRcFailed),
                         creationError(show::kActivateContextFailed)}},
        CreationFailure{"FullscreenGetDC", "GetDC", true, {creationError(show::kDeviceContextFailed)}},
        CreationFailure{"FullscreenCreateContext", "wglCreateContext", true,
                        {creationError(show::kRenderingContextFailed)}}),
    [](const ::testing::TestParamInfo<CreationFailure>& row) { return std::string(row.param.name); });

TEST_F(WindowFailure, FullscreenRefusedAndYesGoesOnInAWindow) {
    hooks::failCall("ChangeDisplaySettingsA");
    // The queued answer goes to the one question the refused mode change brings.
    messages.queueAnswer(IDYES);

    EXPECT_TRUE(app.createWindow(app.title.c_str(), 800, 600, 32, true));

    EXPECT_EQ(messages.shown(), std::vector<ShownMessage>{kFallbackQuestion});
    EXPECT_EQ(messages.shown()[0].owner, nullptr);
    EXPECT_FALSE(app.fullscreen);
    EXPECT_NE(app.window, nullptr);
    EXPECT_NE(app.glContext, nullptr);
    EXPECT_EQ(cursorHides(), 0) << "a window keeps its cursor";
    // The viewport comes out at the requested size even though full screen was asked for.
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 800);
    EXPECT_EQ(viewport[3], 600);
}

TEST_F(WindowFailure, FullscreenRefusedAndNoClosesTheProgram) {
    hooks::failCall("ChangeDisplaySettingsA");
    messages.queueAnswer(IDNO);

    EXPECT_FALSE(app.createWindow(app.title.c_str(), 800, 600, 32, true));

    EXPECT_EQ(messages.shown(), (std::vector<ShownMessage>{kFallbackQuestion, kWillClose}));
    expectNoHandles();
    EXPECT_EQ(cursorHides(), 0);
    // The check unregisters, as it looks, the class this path leaves registered.
    EXPECT_TRUE(classStillRegistered()) << "nothing is undone on this path";
}

// An empty failingCall arms no failure; the NothingFails row is the clean release.
struct ReleaseFailure {
    const char* name;
    const char* failingCall;
    std::vector<ShownMessage> shown;
};

void PrintTo(const ReleaseFailure& row, std::ostream* out) { *out << row.name; }

class DestroyWindowFailure : public WindowFailure, public ::testing::WithParamInterface<ReleaseFailure> {};

// A release that fails must still leave every handle null, so the window cannot be released twice.
TEST_P(DestroyWindowFailure, ReportsTheFailedReleaseAndStillForgetsEveryHandle) {
    const ReleaseFailure& row = GetParam();
    ASSERT_TRUE(app.createWindow(app.title.c_str(), 800, 600, 32, false));
    if (row.failingCall[0] != '\0') {
        hooks::failCall(row.failingCall);
    }

    app.destroyWindow();

    EXPECT_EQ(messages.shown(), row.shown);
    for (const ShownMessage& message : messages.shown()) {
        EXPECT_EQ(message.owner, nullptr) << message;
    }
    expectNoHandles();
}

INSTANTIATE_TEST_SUITE_P(
    EveryRelease, DestroyWindowFailure,
    ::testing::Values(
        ReleaseFailure{"NothingFails", "", {}},
        ReleaseFailure{"MakeCurrent", "wglMakeCurrent", {shutdownError(show::kReleaseDcAndRcFailed)}},
        ReleaseFailure{"DeleteContext", "wglDeleteContext", {shutdownError(show::kReleaseRcFailed)}},
        ReleaseFailure{"ReleaseDC", "ReleaseDC", {shutdownError(show::kReleaseDcFailed)}},
        // A class cannot be unregistered while a window of it remains.
        ReleaseFailure{"DestroyWindow", "DestroyWindow",
                       {shutdownError(show::kReleaseWindowFailed), shutdownError(show::kUnregisterClassFailed)}},
        ReleaseFailure{"UnregisterClass", "UnregisterClassA", {shutdownError(show::kUnregisterClassFailed)}}),
    [](const ::testing::TestParamInfo<ReleaseFailure>& row) { return std::string(row.param.name); });

}  // namespace
