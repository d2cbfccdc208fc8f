// The stand-in's window-size seam: a window made larger than the program asked for reaches the
// program's own resize path, as a window a person enlarged would, before its first frame.
#include "show/Projection.h"
#include "support/GlWindow.h"

#include "platform/hooks.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

void dispatchWaitingMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageA(&message);
    }
}

TEST(WindowSizeSeam, TheProgramDrawsIntoTheWholeWindowItGot) {
    hooks::setWindowSizeHook([](int& width, int& height) {
        EXPECT_EQ(width, GlWindow::kWidth);  // what the program asked for
        EXPECT_EQ(height, GlWindow::kHeight);
        width = 1440;
        height = 1080;
    });
    GlWindow gl;  // the program's own createWindow, which ends by setting its own 800x600
    dispatchWaitingMessages();

    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &drawableWidth, &drawableHeight);
    EXPECT_EQ(drawableWidth, 1440);
    EXPECT_EQ(drawableHeight, 1080);
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 1440);
    EXPECT_EQ(viewport[3], 1080);
    EXPECT_EQ(viewportWidth, 1440);  // the projection's aspect comes from these
    EXPECT_EQ(viewportHeight, 1080);
}

}  // namespace
