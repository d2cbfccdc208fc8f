// The banner over the cards: four frames of one word, stacked one above the other with
// frame 0 at the bottom, played at eight frames a second. The letters ride a wave, a
// glint sweeps across them and the lights under them chase, all repeating every four frames.
#include "Draw.h"
#include "Mask.h"
#include "Pictures.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kWidth = 800;   // the banner spans the window's width
constexpr double kHeight = 180;  // and its top 30 %
constexpr double kPi = 3.14159265358979323846;

struct Letter {
    PlacedMask mask;
    double left = 0;   // ink extent in display units, as set
    double right = 0;
};

// Where the ink of a mask lies left to right, in display units.
void inkExtent(const PlacedMask& placed, double& left, double& right) {
    const Mask& m = placed.mask;
    int first = m.width();
    int last = -1;
    for (int x = 0; x < m.width(); ++x) {
        for (int y = 0; y < m.height(); ++y) {
            if (m.at(x, y) > 0.1f) {
                first = std::min(first, x);
                last = std::max(last, x);
                break;
            }
        }
    }
    left = placed.left + first * placed.scale;
    right = placed.left + (last + 1) * placed.scale;
}

}  // namespace

Canvas drawBanner(const Tools& tools) {
    const std::string word = "REVIVAL";
    const double detail = 2;
    const double gap = 16;
    std::vector<Letter> letters;
    double total = 0;
    for (char c : word) {
        Letter letter;
        letter.mask = setText(tools, {std::string(1, c), "DejaVuSans-Bold.ttf", 108, 0, 0, 160, 170, 0}, detail);
        inkExtent(letter.mask, letter.left, letter.right);
        total += letter.right - letter.left + gap;
        letters.push_back(letter);
    }
    total -= gap;
    // Lay the letters out centred: shift each mask so its ink starts where it should.
    double x = (kWidth - total) / 2;
    std::vector<double> shifts;
    for (Letter& letter : letters) {
        shifts.push_back(x - letter.left);
        x += letter.right - letter.left + gap;
    }
    std::vector<PlacedMask> glows;
    for (Letter& letter : letters) {
        glows.push_back(letter.mask.blurred(8));
    }

    Canvas canvas(512, 512);
    for (int frame = 0; frame < 4; ++frame) {
        double phase = frame * kPi / 2;
        double glint = -60 + (frame + 0.5) * (kWidth + 120) / 4;
        shade(canvas, stackedBand(canvas, frame, 4, kWidth, kHeight), 3, [&](double u, double v) {
            Rgb colour{0.0, 0.0, 0.0};
            double ink = 0;
            double glow = 0;
            for (size_t i = 0; i < letters.size(); ++i) {
                double lift = 11 * std::sin(phase - static_cast<double>(i) * 0.9);
                double lu = u - shifts[i];
                double lv = v - 78 + lift;
                ink = std::max(ink, letters[i].mask.at(lu, lv));
                glow = std::max(glow, glows[i].at(lu, lv));
            }
            colour = addLight(colour, look::magenta * (0.55 * glow));
            Rgb fill = mix(look::gold, look::magenta, smoothstep(20, 150, v));
            double shine = std::exp(-std::pow((u + 0.35 * v - glint) / 45, 2));
            fill = addLight(fill, Rgb{0.9, 0.85, 1.0} * (0.75 * shine));
            colour = over(colour, fill, ink);
            // A row of lights under the word; every fourth one is lit, moving one step a frame.
            if (v > 158 && v < 172) {
                double spacing = kWidth / 32;
                int bulb = static_cast<int>(std::floor(u / spacing));
                double du = u - (bulb + 0.5) * spacing;
                double dv = v - 165;
                double d = std::hypot(du, dv) - 4.5;
                bool lit = (bulb + frame) % 4 == 0;
                colour = addLight(colour, (lit ? look::cyan : look::violet * 0.25) * inside(d, 1.2));
            }
            return colour;
        });
    }
    return canvas;
}
