// The program's icon: the opening picture's sun setting behind its grid floor, on a rounded
// tile of night sky, for desktop menus and file managers.
#include "Draw.h"
#include "Pictures.h"
#include "common/ChildProcess.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr double kSize = 256;
constexpr double kHorizon = 160;
constexpr double kSunRadius = 70;

Rgb sunColour(double v) { return mix(look::gold, look::magenta, clamp01((v - (kHorizon - 2 * kSunRadius)) / (2 * kSunRadius))); }

// The sun, cut by the opening picture's bars, which widen towards the horizon.
double sunCoverage(double u, double v) {
    double distance = std::hypot(u - kSize / 2, v - kHorizon) - kSunRadius;
    double depth = (kHorizon - v) / kSunRadius;  // 1 at the top of the sun, 0 at the horizon
    double stripe = std::fmod(kHorizon - v, 16.0);
    bool cut = depth < 0.55 && stripe < 2 + 6 * (0.55 - depth);
    return cut ? 0 : inside(distance, 1.2);
}

// The floor's lines seen in perspective: across the view at every half unit of depth, and
// along it at every unit to the sides, each about a pixel wide on screen and fading far off.
double gridLight(double u, double v) {
    double below = std::max(v - kHorizon, 0.5);
    double depth = 40.0 / below;
    double side = (u - kSize / 2) * 2.0 / below;
    double acrossDistance = std::fabs(std::fmod(depth + 0.25, 0.5) - 0.25) * below * below / 40.0;
    double alongDistance = std::fabs(std::fmod(std::fabs(side) + 0.5, 1.0) - 0.5) * below / 2.0;
    double fade = std::exp(-depth / 4);
    return fade * (std::exp(-acrossDistance * acrossDistance / 0.6) + std::exp(-alongDistance * alongDistance / 0.6));
}

Rgb iconPixel(double u, double v) {
    Rgb colour;
    if (v < kHorizon) {
        double t = v / kHorizon;
        colour = mix(look::night, look::plum, smoothstep(0.2, 1.0, t));
        colour = addLight(colour, Rgb{0.7, 0.75, 1.0} * starField(u, v, 22, 5));
        colour = over(colour, sunColour(v), sunCoverage(u, v));
    } else {
        colour = addLight(look::night, look::cyan * (0.8 * clamp01(gridLight(u, v))));
        colour = addLight(colour, look::magenta * (0.5 * std::exp(-(v - kHorizon) / 6)));
    }
    // The tile's rounded corners fade to black.
    double tile = roundedBoxDistance(u, v, kSize / 2, kSize / 2, kSize / 2 - 4, kSize / 2 - 4, 40);
    return colour * inside(tile, 2.0);
}

}  // namespace

Canvas drawIcon() {
    Canvas canvas(static_cast<int>(kSize), static_cast<int>(kSize));
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            canvas.at(x, y) = iconPixel(x + 0.5, y + 0.5);
        }
    }
    return canvas;
}

void writeIcon(const Tools& tools, const std::string& path) {
    // Black outside the rounded tile becomes transparent.
    std::string temporary = path + ".part";
    ChildProcess convert(ChildProcess::Stream::Pipe);
    bool ok = convert.run({tools.convert, "ppm:-", "-fuzz", "1%", "-transparent", "black", "-define",
                           "png:exclude-chunks=date,time", "PNG32:" + temporary},
                          drawIcon().toPpm());
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        throw std::runtime_error("writing " + path + ": " + (ok ? "cannot rename" : convert.failure()));
    }
}
