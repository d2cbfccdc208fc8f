// Grey coverage pictures: set text (by ImageMagick with the DejaVu fonts), blurred for glows.
#pragma once

#include "Tools.h"

#include <string>
#include <vector>

class Mask {
public:
    Mask() = default;
    Mask(int width, int height) : width_(width), height_(height), values_(static_cast<size_t>(width) * height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    float& at(int x, int y) { return values_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)]; }
    float at(int x, int y) const {
        return values_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
    }
    // Bilinear coverage at (x, y) in mask pixels (pixel centres at +0.5); 0 outside.
    double sample(double x, double y) const;
    // Nearly Gaussian blur (three box passes each way) of the given radius in pixels.
    Mask blurred(int radius) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<float> values_;
};

// A mask laid on the screen: its top left corner at (left, top) display units, `scale`
// display units to a mask pixel.
struct PlacedMask {
    Mask mask;
    double left = 0, top = 0, scale = 1;

    double at(double u, double v) const {
        double x = (u - left) / scale;
        double y = (v - top) / scale;
        if (x < -1 || y < -1 || x > mask.width() + 1 || y > mask.height() + 1) {
            return 0.0;  // most of the screen lies outside any one line of text
        }
        return mask.sample(x, y);
    }
    PlacedMask blurred(int radius) const { return {mask.blurred(radius), left, top, scale}; }
};

struct TextBlock {
    std::string text;
    const char* font = "DejaVuSans-Bold.ttf";
    double size = 40;     // glyph size (point size) in display units
    double centreX = 0;   // where the middle of the text goes, display units
    double centreY = 0;
    double boxWidth = 0;  // room set aside around it, display units
    double boxHeight = 0;
    double kerning = 0;   // extra space between letters, display units
};

// Sets `block` in white on black, `detail` mask pixels per display unit. Throws
// std::runtime_error when ImageMagick cannot do it.
PlacedMask setText(const Tools& tools, const TextBlock& block, double detail);
