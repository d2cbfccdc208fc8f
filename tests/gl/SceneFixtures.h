// Fixtures shared by the scene tests: small textures made straight in the GL, a frame set
// up as the timeline sets it, and the primitives a draw sends, caught in feedback mode.
#pragma once

#include "platform/gl.h"
#include "support/GlWindow.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

// A texture of the given size, filtered as loadTexture filters; colourAt(x, y) gives each
// texel, row 0 at the bottom (texture coordinate t = 0).
GLuint makeTexture(int width, int height, const std::function<Rgb(int x, int y)>& colourAt);

// A 64 by 64 atlas of four flat cells: 0 lower left, 1 lower right, 2 upper left, 3 upper right.
GLuint makeAtlas(const std::array<Rgb, 4>& cells);

// What Timeline::draw does before the current scene draws.
void beginTimelineFrame();

// An orthographic projection that maps x, y and z from -extent to extent into the window,
// with an identity modelview: feedback coordinates can then be turned back into scene units.
void setFeedbackProjection(double extent);

struct FeedbackVertex {
    double x, y, z;          // scene units, through setFeedbackProjection's extent
    float r, g, b, a;        // colour as the GL received it
};

struct FeedbackPrimitive {
    bool line = false;       // a line segment, else a polygon
    std::vector<FeedbackVertex> vertices;
};

// Runs `draw` in feedback mode and returns what reached the rasteriser, in order. Window
// coordinates are turned back into scene units for a setFeedbackProjection(extent) frame.
std::vector<FeedbackPrimitive> captureFeedback(double extent, const std::function<void()>& draw);

// A colour channel of the frame, 0 to 255, for a value the GL scaled from 0 to 1.
int channel(double value);

// While it lives, the working directory is a new empty folder: no picture file exists.
class InEmptyFolder {
public:
    InEmptyFolder();
    ~InEmptyFolder();
    InEmptyFolder(const InEmptyFolder&) = delete;
    InEmptyFolder& operator=(const InEmptyFolder&) = delete;

    const std::string& path() const { return folder_; }

private:
    std::string folder_;
    std::string previous_;
};
