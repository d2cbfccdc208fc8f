// The opening picture: the show's title over a night sky, a sun on the horizon and a grid
// floor, laid out in five bands that are uncovered one by one from the top, so each band
// holds a whole motif of its own and nothing crosses from one band into the next.
#include "Draw.h"
#include "Mask.h"
#include "Pictures.h"

#include <cmath>

namespace {

constexpr double kWidth = 800;   // the window the picture fills
constexpr double kHeight = 600;
constexpr double kBand = kHeight / 5;
constexpr double kHorizon = 4 * kBand;
constexpr double kSunRadius = 104;

struct TitleArt {
    PlacedMask kwo, kwoGlow;
    PlacedMask vesko, veskoGlow;
    PlacedMask demo, demoGlow;
    PlacedMask sparkle;
};

Rgb sky(double u, double v) {
    double t = v / kHorizon;
    Rgb colour = mix(look::night, look::indigo, smoothstep(0.0, 0.7, t));
    colour = mix(colour, look::plum, smoothstep(0.55, 1.0, t));
    double stars = starField(u, v, 34, 11) * (1 - smoothstep(0.55, 0.95, t));
    return addLight(colour, Rgb{0.7, 0.75, 1.0} * stars);
}

// Band 1: the production's name between two light rails.
Rgb bandKwo(const TitleArt& art, double u, double v) {
    Rgb colour = sky(u, v);
    double y = kBand / 2 + 2;
    double rail = std::min(segmentDistance(u, v, 110, y, 300, y), segmentDistance(u, v, 500, y, 690, y));
    double fade = 1 - smoothstep(0, 190, std::fabs(u - 400) - 100);
    colour = addLight(colour, look::cyan * (inside(rail - 1.2, 1.2) * 0.9 * (0.3 + 0.7 * fade)));
    colour = addLight(colour, look::cyan * (std::exp(-rail * rail / 40) * 0.25 * fade));
    colour = addLight(colour, look::cyan * (art.kwoGlow.at(u, v) * 0.8));
    return over(colour, mix(look::cyan, Rgb{0.85, 0.97, 1.0}, 0.35), art.kwo.at(u, v));
}

// Band 2: the show's name, hot colours running from gold at the top to magenta.
Rgb bandVesko(const TitleArt& art, double u, double v) {
    Rgb colour = sky(u, v);
    colour = addLight(colour, look::magenta * (art.veskoGlow.at(u, v) * 0.9));
    double t = smoothstep(kBand + 30, 2 * kBand - 30, v);
    Rgb fill = mix(look::gold, look::magenta, t);
    // A thin bright line across the letters, as on chrome.
    fill = addLight(fill, Rgb{1, 0.9, 0.8} * (0.5 * std::exp(-std::pow((v - (kBand + 58)) / 3.0, 2))));
    return over(colour, fill, art.vesko.at(u, v));
}

// Band 3: "demo" in slanted letters between two sparkles.
Rgb bandDemo(const TitleArt& art, double u, double v) {
    Rgb colour = sky(u, v);
    colour = addLight(colour, look::violet * (art.demoGlow.at(u, v) * 1.0));
    double t = smoothstep(2 * kBand + 25, 3 * kBand - 25, v);
    Rgb fill = mix(Rgb{0.55, 0.9, 1.0}, look::violet, t);
    colour = over(colour, fill, art.demo.at(u, v));
    double sparkle = std::max(art.sparkle.at(u - 190, v), art.sparkle.at(u + 190, v));
    return over(colour, look::gold, sparkle);
}

// Band 4: a striped sun sitting on the horizon between dark hills.
Rgb bandSun(double u, double v) {
    Rgb colour = sky(u, v);
    double dx = u - kWidth / 2;
    double dy = v - kHorizon;
    double r = std::hypot(dx, dy);
    // Glow, kept inside the band so the band above stays clean.
    double glow = std::exp(-std::max(0.0, r - kSunRadius) / 38) * smoothstep(3 * kBand + 4, 3 * kBand + 30, v);
    colour = addLight(colour, look::magenta * (0.45 * glow));
    double disc = inside(r - kSunRadius, 1.5);
    double height = (kHorizon - v) / kSunRadius;  // 1 at the top of the sun, 0 on the horizon
    double stripe = std::fmod(kHorizon - v, 14.0);
    double gap = height < 0.55 ? (0.55 - height) * 13 : 0;
    double cut = inside(stripe - gap, 1.0);
    Rgb sun = mix(look::magenta, look::gold, smoothstep(0.05, 0.95, height));
    colour = over(colour, sun, disc * (1 - cut));
    // Hills: two ridges from noise-free sums of sines, darker than the sky, lit at the rim.
    double ridge = kHorizon - 30 - 22 * std::sin(u * 0.021 + 1.3) - 12 * std::sin(u * 0.057 + 0.2) -
                   5 * std::sin(u * 0.13);
    double hillFade = smoothstep(150, 290, std::fabs(dx));
    double hill = inside(ridge - v, 1.2) * hillFade;
    double rim = std::exp(-std::pow((v - ridge) / 1.6, 2)) * hillFade;
    colour = over(colour, Rgb{0.04, 0.01, 0.07}, hill);
    return addLight(colour, look::magenta * (0.8 * rim));
}

// Band 5: a grid floor running to the horizon, with the sun's reflection.
Rgb bandFloor(double u, double v) {
    double below = v - kHorizon;
    Rgb colour = mix(Rgb{0.09, 0.0, 0.12}, Rgb{0.02, 0.0, 0.05}, smoothstep(0, kBand, below));
    const double eye = 300;  // how high the eye is above the floor
    double depth = eye / (below + 6);  // distance of this screen row on the floor
    double x = (u - kWidth / 2) * depth / 110;
    // Distances to the nearest grid lines, in pixels.
    double rowPixels = std::fabs(std::remainder(depth, 1.0)) / (eye / std::pow(below + 6, 2));
    double columnPixels = std::fabs(std::remainder(x, 1.0)) / (depth / 110);
    double line = std::max(inside(rowPixels - 0.8, 1.2), inside(columnPixels - 0.7, 1.2));
    double fade = smoothstep(0, 22, below);
    colour = addLight(colour, look::magenta * (line * (0.25 + 0.65 * fade)));
    double reflection = std::exp(-std::pow((u - kWidth / 2) / 70, 2)) * std::exp(-below / 35);
    return addLight(colour, look::gold * (0.35 * reflection));
}

}  // namespace

Canvas drawTitle(const Tools& tools) {
    const double detail = 2;
    TitleArt art;
    art.kwo = setText(tools, {"kwo", "DejaVuSans-Bold.ttf", 92, 400, kBand / 2 - 6, 400, kBand - 8, 6}, detail);
    art.vesko = setText(tools, {"-=vesko=-", "DejaVuSans-Bold.ttf", 112, 400, 1.5 * kBand - 8, 790, kBand - 8, 0}, detail);
    art.demo = setText(tools, {"demo", "DejaVuSans-BoldOblique.ttf", 100, 400, 2.5 * kBand - 10, 500, kBand - 8, 4}, detail);
    art.sparkle = setText(tools, {"\u2726", "DejaVuSans.ttf", 64, 400, 2.5 * kBand, 80, 80, 0}, detail);
    art.kwoGlow = art.kwo.blurred(9);
    art.veskoGlow = art.vesko.blurred(12);
    art.demoGlow = art.demo.blurred(10);

    Canvas canvas(512, 512);
    shade(canvas, wholeCanvas(canvas, kWidth, kHeight), 3, [&](double u, double v) {
        int band = std::min(4, static_cast<int>(v / kBand));
        Rgb colour;
        switch (band) {
            case 0: colour = bandKwo(art, u, v); break;
            case 1: colour = bandVesko(art, u, v); break;
            case 2: colour = bandDemo(art, u, v); break;
            case 3: colour = bandSun(u, v); break;
            default: colour = bandFloor(u, v); break;
        }
        // A dark seam at every band edge, so each band stands on its own as it is uncovered.
        double edge = std::fabs(std::remainder(v, kBand));
        return colour * (0.35 + 0.65 * smoothstep(1, 4, edge));
    });
    return canvas;
}
