// A real program window with its GL context, made by the program's own createWindow in
// SDL's offscreen video driver: tests draw with real Mesa and read the frame back.
#pragma once

#include "app/Application.h"
#include "platform/gl.h"

#include <cstdint>
#include <memory>
#include <vector>

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const Rgb& other) const { return r == other.r && g == other.g && b == other.b; }
};

std::ostream& operator<<(std::ostream& out, const Rgb& colour);

class GlWindow {
public:
    // Opens an 800x600 windowed window; with `initialise`, also runs initGl (every scene loads).
    explicit GlWindow(bool initialise = false);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    Application& application() { return *application_; }
    // Reads the back buffer after glFinish; row 0 is the bottom row.
    std::vector<uint8_t> readPixels() const;
    // The colour at (x, y), y counted from the bottom, of the frame drawn so far.
    Rgb pixel(int x, int y) const;

    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

private:
    std::unique_ptr<Application> application_;
};
