/*
 * Colour helpers and the canvas itself. `shade` fills a View's texel rectangle by averaging a
 * shader over a grid of sub-samples placed in display units, and `toPpm` turns the double colours
 * into 8-bit bytes. `wholeCanvas`, `atlasCell` and `stackedBand` only work out the rectangle and
 * display size that `shade` then fills. Colours stay unclamped doubles until `toPpm` clamps them.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

double clamp01(double x) { return std::min(1.0, std::max(0.0, x)); }

double smoothstep(double edge0, double edge1, double x) {
    // t is clamped to 0..1 and then eased, so smoothstep(0, 480, 240) gives t = 0.5 and 0.5 * 0.5
    // * 2 = 0.5.
    double t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

// The edge is centred on distance 0, where coverage is 0.5: with soft 1.2 a point is fully covered
// at distance -0.6 and empty at +0.6.
double inside(double distance, double soft) { return clamp01(0.5 - distance / soft); }

Rgb addLight(Rgb base, Rgb light) {
    // Screen blend: both inputs are clamped first, so the result stays in 0..1, and 0.5 on 0.5
    // gives 0.75 rather than 1.
    auto screen = [](double a, double b) { return 1 - (1 - clamp01(a)) * (1 - clamp01(b)); };
    return {screen(base.r, light.r), screen(base.g, light.g), screen(base.b, light.b)};
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * static_cast<size_t>(height)) {}

std::vector<uint8_t> Canvas::toPpm() const {
    std::string header = "P6\n" + std::to_string(width_) + " " + std::to_string(height_) + "\n255\n";
    std::vector<uint8_t> out(header.begin(), header.end());
    out.reserve(out.size() + pixels_.size() * 3);
    // Rounding is half away from zero, so 0.5 maps to 128.
    auto byte = [](double v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0)); };
    for (const Rgb& p : pixels_) {
        out.push_back(byte(p.r));
        out.push_back(byte(p.g));
        out.push_back(byte(p.b));
    }
    return out;
}

View wholeCanvas(const Canvas& canvas, double displayWidth, double displayHeight) {
    return {0, 0, canvas.width(), canvas.height(), displayWidth, displayHeight};
}

View atlasCell(const Canvas& canvas, int index, double displayWidth, double displayHeight) {
    int w = canvas.width() / 2;
    int h = canvas.height() / 2;
    int column = index & 1;
    // Index 0 gets y0 = h, which is the lower half in top-down canvas rows. On a 512 canvas, index
    // 2 gets (0, 0) and index 1 gets (256, 256).
    int upper = (index >> 1) & 1;  // canvas rows run from the top, texture rows from the bottom
    return {column * w, (1 - upper) * h, w, h, displayWidth, displayHeight};
}

View stackedBand(const Canvas& canvas, int index, int count, double displayWidth, double displayHeight) {
    int h = canvas.height() / count;
    // With 512 rows and 4 bands, h is 128: band 0 starts at row 384 and band 3 at row 0.
    return {0, (count - 1 - index) * h, canvas.width(), h, displayWidth, displayHeight};
}

void shade(Canvas& canvas, const View& view, int samples, const Shader& shader) {
    // Display units per texel: 800 over 512 texels gives 1.5625.
    double sx = view.displayWidth / view.width;
    double sy = view.displayHeight / view.height;
    double weight = 1.0 / (samples * samples);
    for (int y = 0; y < view.height; ++y) {
        for (int x = 0; x < view.width; ++x) {
            Rgb sum;
            for (int j = 0; j < samples; ++j) {
                for (int i = 0; i < samples; ++i) {
                    // Samples sit at the centres of a samples-by-samples grid inside the texel:
                    // with 3 they fall at offsets 1/6, 1/2 and 5/6. u and v are measured from the
                    // view's own corner.
                    double u = (x + (i + 0.5) / samples) * sx;
                    double v = (y + (j + 0.5) / samples) * sy;
                    sum += shader(u, v);
                }
            }
            // Each texel of the view is overwritten, not blended with what was there.
            canvas.at(view.x0 + x, view.y0 + y) = sum * weight;
        }
    }
}
