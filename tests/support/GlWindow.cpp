/*
 * Opens the program's own Application window under SDL's offscreen video and dummy audio drivers,
 * and reads back what has been drawn into it. The environment is set by a namespace-scope
 * initialiser before any window is made. The constructor either runs the Application's full create
 * or only its createWindow. The destructor destroys the window, then clears the global application
 * pointer and the platform hooks. Both readers wait on glFinish before they read the back buffer.
 */
#include "support/GlWindow.h"

#include "platform/hooks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

namespace {

// Tests run without a display unless one is asked for.
const bool offscreenByDefault = [] {
    // The last argument 0 leaves a driver that is already set in the environment alone, so a run
    // can still ask for a real display.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

}  // namespace

std::ostream& operator<<(std::ostream& out, const Rgb& colour) {
    return out << "(" << colour.r << ", " << colour.g << ", " << colour.b << ")";
}

GlWindow::GlWindow(bool initialise) : application_(std::make_unique<Application>(false)) {
    (void)offscreenByDefault;
    Application& app = *application_;
    bool created = initialise ? app.create()
                              : app.createWindow(app.title.c_str(), app.width, app.height, app.colorBits, false);
    if (!created) {
        // The failure is recorded, but construction goes on; the destructor still calls
        // destroyWindow on the same Application.
        ADD_FAILURE() << "could not open the offscreen GL window";
    }
}

GlWindow::~GlWindow() {
    application_->destroyWindow();
    // The global pointer and the hooks are reset after the window is gone, so no later test sees
    // this test's Application or hooks.
    theApplication = nullptr;
    hooks::reset();
}

std::vector<uint8_t> GlWindow::readPixels() const {
    std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight * 3);
    glFinish();
    // An alignment of 1 packs the RGB rows with no padding, so width*height*3 bytes exactly hold
    // the frame. For example, 800*3 = 2400 bytes per row.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

Rgb GlWindow::pixel(int x, int y) const {
    uint8_t rgb[3] = {0, 0, 0};
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    // A 1x1 read at (x, y), with y counted from the bottom as GL counts it.
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return {rgb[0], rgb[1], rgb[2]};
}
