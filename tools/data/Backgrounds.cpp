// The two full-window backgrounds: dark, so the lit objects in front of them stand out.
#include "Draw.h"
#include "Noise.h"
#include "Pictures.h"

#include <cmath>

namespace {

constexpr double kWidth = 800;
constexpr double kHeight = 600;

}  // namespace

// Behind the cubes and the sphere: a nebula in deep blues and violets, and faint rings
// running into the distance, the way the group later rushes at the viewer.
Canvas drawSpaceBackground(const Tools&) {
    Canvas canvas(512, 512);
    shade(canvas, wholeCanvas(canvas, kWidth, kHeight), 2, [](double u, double v) {
        double cx = u - kWidth / 2;
        double cy = v - kHeight / 2;
        double r = std::hypot(cx, cy);
        Rgb colour = mix(Rgb{0.035, 0.02, 0.11}, look::night, smoothstep(0, 480, r));
        double cloud = fractalNoise(u / 230, v / 230, 21, 5);
        double tint = fractalNoise(u / 300 + 7.1, v / 300 + 3.3, 22, 3);
        double amount = smoothstep(0.42, 0.78, cloud);
        Rgb nebula = mix(Rgb{0.12, 0.05, 0.32}, Rgb{0.3, 0.04, 0.24}, smoothstep(0.35, 0.65, tint));
        colour = addLight(colour, nebula * amount);
        double wisp = smoothstep(0.6, 0.85, fractalNoise(u / 90 + 2.7, v / 90 - 1.1, 23, 4));
        colour = addLight(colour, Rgb{0.1, 0.16, 0.35} * (wisp * amount));
        // Rings spaced like equal steps in depth.
        const double step = std::log(1.42);
        double ring = std::fabs(std::remainder(std::log(std::max(r, 1.0)) / step, 1.0)) * r * step;
        double rings = inside(ring - 0.6, 1.4) * smoothstep(40, 160, r) * 0.09;
        colour = addLight(colour, look::cyan * rings);
        colour = addLight(colour, Rgb{0.75, 0.8, 1.0} * (0.85 * starField(u, v, 24, 27)));
        return colour * vignette(u, v, kWidth, kHeight, 0.45);
    });
    return canvas;
}

// Behind the cards: a harlequin cloth of dark diamonds with a few suit marks, in flat
// colours that run-length encoding packs well.
Canvas drawCardTableBackground(const Tools&) {
    Canvas canvas(512, 512);
    shade(canvas, wholeCanvas(canvas, kWidth, kHeight), 3, [](double u, double v) {
        const double w = 100;  // diamond width on screen
        const double h = 140;  // and height: the cards' own 5 by 7
        double a = u / w + v / h;
        double b = u / w - v / h;
        double fa = std::floor(a);
        double fb = std::floor(b);
        bool dark = static_cast<int64_t>(fa + fb) % 2 == 0;
        Rgb colour = dark ? Rgb{0.025, 0.025, 0.085} : Rgb{0.07, 0.02, 0.12};
        // Seams between diamonds, in screen pixels.
        double seam = std::min(std::min(a - fa, 1 - (a - fa)), std::min(b - fb, 1 - (b - fb))) * w * h /
                      std::hypot(w, h);
        colour = over(colour, Rgb{0.04, 0.16, 0.2}, inside(seam - 0.8, 1.0));
        // Now and then a small diamond pip in the middle of a diamond.
        int64_t ia = static_cast<int64_t>(fa);
        int64_t ib = static_cast<int64_t>(fb);
        if (latticeValue(ia, ib, 31) < 0.3) {
            double da = std::fabs(a - fa - 0.5);
            double db = std::fabs(b - fb - 0.5);
            double pip = (std::max(da, db) - 0.13) * w * h / std::hypot(w, h);
            Rgb pipColour = latticeValue(ia, ib, 32) < 0.5 ? Rgb{0.3, 0.03, 0.2} : Rgb{0.05, 0.2, 0.3};
            colour = over(colour, pipColour, inside(pip, 1.0));
        }
        // Darker towards the edges, in a few flat steps.
        double fade = vignette(u, v, kWidth, kHeight, 0.6);
        return colour * (std::floor(fade * 4 + 0.5) / 4 * 0.6 + 0.4);
    });
    return canvas;
}
