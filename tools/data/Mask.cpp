/*
 * Text coverage masks, made by running the convert tool, with bilinear sampling and blurring.
 * `setText` reads back one grey byte per mask pixel and records where the mask sits, so a
 * PlacedMask can turn display units into mask pixels through left, top and scale. Blurring works
 * on a copy and keeps the mask's size.
 */
#include "Mask.h"

#include "common/ChildProcess.h"

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <vector>

double Mask::sample(double x, double y) const {
    // The half-pixel shift puts pixel centres on whole numbers: x = 2.5 gives x0 = 2 and tx = 0,
    // which is exactly pixel 2.
    double fx = x - 0.5;
    double fy = y - 0.5;
    int x0 = static_cast<int>(std::floor(fx));
    int y0 = static_cast<int>(std::floor(fy));
    double tx = fx - x0;
    double ty = fy - y0;
    auto value = [this](int px, int py) -> double {
        // Pixels outside count as 0, so coverage fades out over the half pixel past the border.
        if (px < 0 || py < 0 || px >= width_ || py >= height_) {
            return 0.0;
        }
        return at(px, py);
    };
    double top = value(x0, y0) * (1 - tx) + value(x0 + 1, y0) * tx;
    double bottom = value(x0, y0 + 1) * (1 - tx) + value(x0 + 1, y0 + 1) * tx;
    return top * (1 - ty) + bottom * ty;
}

namespace {

// One box pass along rows (horizontal) or columns; what falls off the edges counts as 0.
Mask boxPass(const Mask& in, int radius, bool horizontal) {
    Mask out(in.width(), in.height());
    int lines = horizontal ? in.height() : in.width();
    int length = horizontal ? in.width() : in.height();
    // The divisor is always the full window, so the zeros counted past the ends dim values near
    // the edges.
    float norm = 1.0f / static_cast<float>(2 * radius + 1);
    for (int line = 0; line < lines; ++line) {
        auto get = [&](int i) -> float {
            if (i < 0 || i >= length) {
                return 0.0f;
            }
            return horizontal ? in.at(i, line) : in.at(line, i);
        };
        float sum = 0;
        // This primes the running sum with the window for position 0. Each later step adds one
        // value and drops one, so the cost does not grow with the radius. With radius 1, the
        // window -1..1 becomes 0..2.
        for (int i = -radius; i <= radius; ++i) {
            sum += get(i);
        }
        for (int i = 0; i < length; ++i) {
            (horizontal ? out.at(i, line) : out.at(line, i)) = sum * norm;
            sum += get(i + radius + 1) - get(i - radius);
        }
    }
    return out;
}

}  // namespace

Mask Mask::blurred(int radius) const {
    // Because the mask keeps its size and off-edge values count as 0, a glow cannot spread beyond
    // the mask's box.
    Mask result = *this;
    for (int pass = 0; pass < 3; ++pass) {
        result = boxPass(result, radius, true);
        result = boxPass(result, radius, false);
    }
    return result;
}

PlacedMask setText(const Tools& tools, const TextBlock& block, double detail) {
    PlacedMask placed;
    // The mask measures box times detail: a 500 by 560 box at detail 1.5 becomes 750 by 840
    // pixels.
    int width = static_cast<int>(std::lround(block.boxWidth * detail));
    int height = static_cast<int>(std::lround(block.boxHeight * detail));
    std::ostringstream size;
    size << width << "x" << height;
    std::ostringstream point;
    point.precision(6);
    // The point size is scaled by the same detail, so the text fills the same share of the box at
    // any resolution.
    point << block.size * detail;
    std::ostringstream kerning;
    kerning << block.kerning * detail;
    // "-annotate" reads percent escapes; the show's texts hold none, and a lone '%' is kept as it is.
    ChildProcess convert(ChildProcess::Stream::Pipe, ChildProcess::Stream::Pipe);
    if (!convert.run({tools.convert, "-size", size.str(), "xc:black", "-font", tools.font(block.font), "-pointsize",
                      point.str(), "-kerning", kerning.str(), "-fill", "white", "-gravity", "center", "-annotate",
                      "+0+0", block.text, "-depth", "8", "gray:-"})) {
        throw std::runtime_error("setting \"" + block.text + "\": " + convert.failure());
    }
    const std::vector<uint8_t>& output = convert.output();
    // An 8-bit grey output holds one byte per pixel, so any other length means the tool did not
    // produce the requested image.
    if (output.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        throw std::runtime_error("setting \"" + block.text + "\": ImageMagick returned " +
                                 std::to_string(output.size()) + " bytes for a " + size.str() + " mask");
    }
    placed.mask = Mask(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            placed.mask.at(x, y) =
                output[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] / 255.0f;
        }
    }
    placed.scale = 1.0 / detail;
    // The box is centred on (centreX, centreY): centreX 250 with boxWidth 470 gives left = 15.
    placed.left = block.centreX - block.boxWidth / 2;
    placed.top = block.centreY - block.boxHeight / 2;
    return placed;
}
