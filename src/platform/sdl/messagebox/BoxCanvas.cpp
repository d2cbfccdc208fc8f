/*
 * Draws the message box into an in-memory 0x00RRGGBB pixel array. Rectangles are filled directly
 * and frames are four filled strips. Text is placed glyph by glyph, and each glyph's coverage
 * bytes are blended over what is already there. Every write goes through fill's clamping or
 * blend's bounds check, so an area partly or wholly off the canvas draws only its visible part.
 */
#include "BoxCanvas.h"

#include <algorithm>

namespace standin {

namespace {

// Blends the blue, green and red bytes (shifts 0, 8, 16) separately, weighting `above` by
// coverage/255 and rounding to nearest; the top byte stays 0. Example: below 0x00, above 0xFF,
// coverage 128 gives (255*128 + 0 + 127)/255 = 128.
uint32_t mix(uint32_t below, uint32_t above, unsigned coverage) {
    uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        unsigned b = (below >> shift) & 0xFF;
        unsigned a = (above >> shift) & 0xFF;
        result |= ((a * coverage + b * (255 - coverage) + 127) / 255) << shift;
    }
    return result;
}

}  // namespace

// A negative size becomes 0, which gives an empty canvas rather than a negative pixel count.
BoxCanvas::BoxCanvas(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(static_cast<size_t>(width_) * height_) {}

void BoxCanvas::fill(const BoxRect& area, uint32_t colour) {
    // A rectangle with negative width or height leaves right <= left or an empty row range, so
    // nothing is drawn.
    int left = std::max(area.x, 0);
    int right = std::min(area.x + area.width, width_);
    for (int y = std::max(area.y, 0); y < std::min(area.y + area.height, height_); ++y) {
        for (int x = left; x < right; ++x) {
            pixels_[static_cast<size_t>(y) * width_ + x] = colour;
        }
    }
}

// The side strips overlap the top and bottom strips at the corners, which only repaints them in
// the same colour.
void BoxCanvas::frame(const BoxRect& area, int thickness, uint32_t colour) {
    fill({area.x, area.y, area.width, thickness}, colour);
    fill({area.x, area.y + area.height - thickness, area.width, thickness}, colour);
    fill({area.x, area.y, thickness, area.height}, colour);
    fill({area.x + area.width - thickness, area.y, thickness, area.height}, colour);
}

void BoxCanvas::text(const BoxFont& font, const std::u32string& characters, int x, int baseline, uint32_t colour) {
    int pen = 0;  // 1/64 pixel: advances are fractions, and rounding each would drift
    for (char32_t character : characters) {
        const BoxGlyph& g = font.glyph(character);
        // (pen + 32) / 64 rounds the running 1/64-pixel pen to the nearest pixel. With advances of
        // 400 (6.25 px), the glyphs start at 0, 6 and 13, where rounding each advance would give
        // 0, 6 and 12. g.top is added because it runs down from the baseline.
        glyph(font, g, x + (pen + 32) / 64 + g.left, baseline + g.top, colour);
        pen += g.advance;
    }
}

void BoxCanvas::blend(int x, int y, uint32_t colour, unsigned coverage) {
    // Zero coverage changes nothing, so it returns early along with points off the canvas.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage == 0) {
        return;
    }
    uint32_t& pixel = pixels_[static_cast<size_t>(y) * width_ + x];
    pixel = mix(pixel, colour, coverage);
}

void BoxCanvas::glyph(const BoxFont& font, const BoxGlyph& g, int x, int y, uint32_t colour) {
    const unsigned char* coverage = font.coverage(g);
    for (int row = 0; row < g.height; ++row) {
        for (int column = 0; column < g.width; ++column) {
            // Coverage is one byte a pixel, row after row, g.width bytes to a row.
            blend(x + column, y + row, colour, coverage[row * g.width + column]);
        }
    }
}

}  // namespace standin
