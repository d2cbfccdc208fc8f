// The flickering full-window overlays: 2 by 2 atlases whose cells the scenes cycle through
// many times a second, so each cell is the same picture with a small change of its own.
#include "Draw.h"
#include "Mask.h"
#include "Noise.h"
#include "Pictures.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kWidth = 800;
constexpr double kHeight = 600;

}  // namespace

// Over the tree, added at 40 %: scan lines, light streaks and grain in two colours, each
// cell with its own line phase, streaks and grain. Drawn texel by texel, as a 1-bit
// picture has no in-between shades.
Canvas drawScanOverlay(const Tools&) {
    const Rgb lit{0.35, 0.85, 1.0};
    Canvas canvas(512, 512);
    const int lineOffsets[4] = {0, 4, 2, 6};
    for (int cell = 0; cell < 4; ++cell) {
        View view = atlasCell(canvas, cell, kWidth, kHeight);
        Random random(100 + static_cast<uint64_t>(cell));
        struct Streak {
            int row, start, length, thickness;
        };
        std::vector<Streak> streaks;
        for (int i = 0; i < 3; ++i) {
            streaks.push_back({random.below(view.height), random.below(view.width), 50 + random.below(160),
                               2 + random.below(2)});
        }
        int scratch = random.below(view.width);
        int scratchTop = random.below(view.height / 2);
        int scratchLength = 60 + random.below(view.height / 2);
        uint32_t seed = 200 + static_cast<uint32_t>(cell);
        for (int y = 0; y < view.height; ++y) {
            for (int x = 0; x < view.width; ++x) {
                bool on = false;
                // Scan lines every eighth row, worn away in places.
                if ((y + lineOffsets[cell]) % 8 == 0) {
                    on = valueNoise(x / 23.0, y * 0.37, seed) > 0.42;
                }
                for (const Streak& s : streaks) {
                    int along = (x - s.start + view.width) % view.width;
                    if (y >= s.row && y < s.row + s.thickness && along < s.length) {
                        // Streaks thin out towards their tails.
                        on = on || latticeValue(x, y, seed + 1) < 1.0 - static_cast<double>(along) / s.length;
                    }
                }
                if (x == scratch && y >= scratchTop && y < scratchTop + scratchLength) {
                    on = true;
                }
                if (latticeValue(x, y, seed + 2) < 0.02) {
                    on = true;  // grain
                }
                canvas.at(view.x0 + x, view.y0 + y) = on ? lit : Rgb{0, 0, 0};
            }
        }
    }
    return canvas;
}

namespace {

struct TextLine {
    std::string text;
    const char* font;
    double size;
    double x, y;  // centre, display units
    Rgb colour;
};

// How each cell differs: where the text sits, how strong its glow is, how far red and
// blue drift apart, how much grain lies over it.
struct CellVariation {
    double dx, dy;
    double glow;
    double split;
    double grain;
};

const CellVariation kVariations[4] = {
    {0, 0, 0.55, 0, 0.02},
    {1.5, -1, 0.7, 2.5, 0.03},
    {-1, 1, 0.95, 0, 0.02},
    {0.5, 1.5, 0.6, -2, 0.08},
};

Canvas drawTextAtlas(const Tools& tools, const std::vector<TextLine>& lines, uint32_t seed) {
    const double detail = 1.5;
    struct Set {
        PlacedMask ink, glow;
        Rgb colour;
    };
    std::vector<Set> sets;
    for (const TextLine& line : lines) {
        PlacedMask ink = setText(tools, {line.text, line.font, line.size, line.x, line.y, 780, line.size * 1.6, 0},
                                 detail);
        PlacedMask glow = ink.blurred(7);
        sets.push_back({ink, glow, line.colour});
    }
    Canvas canvas(512, 512);
    for (int cell = 0; cell < 4; ++cell) {
        const CellVariation& var = kVariations[cell];
        uint32_t cellSeed = seed + static_cast<uint32_t>(cell) * 17;
        shade(canvas, atlasCell(canvas, cell, kWidth, kHeight), 3, [&](double u, double v) {
            double x = u - var.dx;
            double y = v - var.dy;
            Rgb colour = Rgb{0.05, 0.015, 0.08} * std::exp(-std::pow(std::hypot(u - 400, v - 300) / 330, 2));
            for (const Set& set : sets) {
                colour = addLight(colour, set.colour * (var.glow * set.glow.at(x, y)));
                // Letters near white in a coloured glow: added at half strength over the bright
                // grids, they must still be the brightest thing on screen.
                Rgb core = mix(set.colour, Rgb{1, 1, 1}, 0.45);
                Rgb ink{core.r * set.ink.at(x - var.split, y), core.g * set.ink.at(x, y),
                        core.b * set.ink.at(x + var.split, y)};
                colour = addLight(colour, ink);
            }
            double grain = (latticeValue(static_cast<int64_t>(u * 0.6), static_cast<int64_t>(v * 0.6), cellSeed) - 0.5) *
                           2 * var.grain;
            return colour + Rgb{grain, grain, grain * 1.2};
        });
    }
    return canvas;
}

}  // namespace

// Greetings to groups that exist only here, shown for the first half of the last scene.
Canvas drawGreetings(const Tools& tools) {
    const Rgb title = mix(look::gold, look::magenta, 0.35);
    const Rgb name = mix(look::cyan, Rgb{1, 1, 1}, 0.25);
    const char* bold = "DejaVuSans-Bold.ttf";
    std::vector<TextLine> lines = {
        {"greetings", bold, 84, 400, 92, title},
        {"Glass Otter", bold, 38, 215, 225, name},
        {"Sine Bakery", bold, 38, 585, 225, name},
        {"Moss Tape Club", bold, 38, 215, 300, name},
        {"Velvet Kettle", bold, 38, 585, 300, name},
        {"Ohm Orchard", bold, 38, 215, 375, name},
        {"Quartz Pelican", bold, 38, 585, 375, name},
        {"Tin Harbour", bold, 38, 215, 450, name},
        {"Lumen Gnu", bold, 38, 585, 450, name},
        {"from kwo", "DejaVuSans-BoldOblique.ttf", 34, 400, 538, mix(look::violet, Rgb{1, 1, 1}, 0.3)},
    };
    return drawTextAtlas(tools, lines, 300);
}

// The credits: the production alone, no names of people.
Canvas drawCredits(const Tools& tools) {
    const Rgb title = mix(look::gold, look::magenta, 0.35);
    const Rgb role = mix(look::violet, Rgb{1, 1, 1}, 0.35);
    const Rgb name = mix(look::cyan, Rgb{1, 1, 1}, 0.25);
    const char* bold = "DejaVuSans-Bold.ttf";
    std::vector<TextLine> lines = {
        {"-=vesko=-", bold, 84, 400, 92, title},
        {"a kwo production", "DejaVuSans-BoldOblique.ttf", 40, 400, 190, name},
        {"code", bold, 34, 260, 280, role},
        {"kwo", bold, 40, 540, 280, name},
        {"graphics", bold, 34, 260, 345, role},
        {"kwo", bold, 40, 540, 345, name},
        {"music", bold, 34, 260, 410, role},
        {"kwo", bold, 40, 540, 410, name},
        {"thanks for watching", "DejaVuSans-BoldOblique.ttf", 36, 400, 525, title},
    };
    return drawTextAtlas(tools, lines, 400);
}
