// The pixels of the stand-in's own message box: 32-bit 0x00RRGGBB, drawn in memory and handed
// to SDL as a surface. Everything is clipped to the canvas.
#pragma once

#include "BoxFont.h"
#include "BoxLayout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace standin {

class BoxCanvas {
public:
    BoxCanvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    uint32_t* pixels() { return pixels_.data(); }
    uint32_t pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

    void fill(const BoxRect& area, uint32_t colour);
    // A border `thickness` pixels wide just inside the area.
    void frame(const BoxRect& area, int thickness, uint32_t colour);
    // The text from the left end of its baseline, blended over what is there.
    void text(const BoxFont& font, const std::u32string& characters, int x, int baseline, uint32_t colour);

private:
    void blend(int x, int y, uint32_t colour, unsigned coverage);
    void glyph(const BoxFont& font, const BoxGlyph& glyph, int x, int y, uint32_t colour);

    int width_;
    int height_;
    std::vector<uint32_t> pixels_;
};

}  // namespace standin
