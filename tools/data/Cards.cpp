// The nine card faces. The card is shown 5 units wide and 7 high, so the faces are drawn
// in a 500 by 700 frame and stored 256 by 512. Each has its own number, symbol and colour,
// and stays dark enough that the additive glow copy doubling it does not wash it out.
#include "Draw.h"
#include "Mask.h"
#include "Pictures.h"

#include <cmath>
#include <string>

namespace {

constexpr double kWidth = 500;
constexpr double kHeight = 700;

struct CardLook {
    const char* symbol;  // a DejaVu Sans glyph
    Rgb colour;
};

const CardLook kCards[9] = {
    {"\u2605", {1.0, 0.16, 0.2}},    // star, red
    {"\u2665", {1.0, 0.5, 0.08}},    // heart, orange
    {"\u2666", {0.95, 0.82, 0.12}},  // diamond, yellow
    {"\u2663", {0.22, 0.95, 0.3}},   // club, green
    {"\u2660", {0.1, 0.88, 0.8}},    // spade, teal
    {"\u263E", {0.22, 0.45, 1.0}},   // moon, blue
    {"\u2600", {0.6, 0.28, 1.0}},    // sun, violet
    {"\u25B2", {1.0, 0.2, 0.85}},    // triangle, magenta
    {"\u26A1", {0.8, 0.82, 0.92}},   // lightning, silver
};

}  // namespace

Canvas drawCard(const Tools& tools, int index) {
    const CardLook& card = kCards[index];
    const Rgb hue = card.colour;
    const Rgb light = mix(hue, Rgb{1, 1, 1}, 0.45);
    const double detail = 1.5;
    std::string number = std::to_string(index);
    PlacedMask symbol = setText(tools, {card.symbol, "DejaVuSans.ttf", 350, 250, 395, 470, 440, 0}, detail);
    PlacedMask symbolGlow = symbol.blurred(14);
    PlacedMask corner = setText(tools, {number, "DejaVuSans-Bold.ttf", 92, 78, 92, 130, 120, 0}, detail);
    PlacedMask cornerSymbol = setText(tools, {card.symbol, "DejaVuSans.ttf", 50, 78, 165, 90, 80, 0}, detail);
    PlacedMask vip = setText(tools, {"VIP", "DejaVuSans-Bold.ttf", 46, 250, 88, 240, 80, 10}, detail);
    PlacedMask ghost = setText(tools, {number, "DejaVuSans-Bold.ttf", 470, 250, 400, 500, 560, 0}, detail);

    Canvas canvas(256, 512);
    shade(canvas, wholeCanvas(canvas, kWidth, kHeight), 3, [&](double u, double v) {
        double body = roundedBoxDistance(u, v, kWidth / 2, kHeight / 2, 242, 342, 38);
        Rgb colour{0.01, 0.01, 0.02};
        Rgb face = mix(hue * 0.2, hue * 0.06, smoothstep(0, kHeight, v));
        face = addLight(face, hue * (0.22 * std::exp(-std::pow(std::hypot(u - 250, v - 390) / 190, 2))));
        // A large faint numeral behind everything, then a diagonal sheen.
        face = addLight(face, hue * (0.1 * ghost.at(u, v)));
        double sheen = std::exp(-std::pow((u + v * 0.6 - 420) / 60, 2));
        face = addLight(face, Rgb{0.06, 0.06, 0.07} * sheen);
        colour = over(colour, face, inside(body, 1.2));
        // Border: a bright edge and a thin inner line.
        double edge = std::fabs(body + 8) - 4;
        colour = over(colour, hue * 0.8, inside(edge, 1.2));
        double innerLine = std::fabs(body + 24) - 1.2;
        colour = over(colour, hue * 0.45, inside(innerLine, 1.2));
        // The symbol with its glow.
        colour = addLight(colour, hue * (0.5 * symbolGlow.at(u, v)));
        Rgb symbolFill = mix(light * 0.85, hue * 0.7, smoothstep(220, 560, v));
        colour = over(colour, symbolFill, symbol.at(u, v));
        // Number and small symbol in the top left corner and, upside down, bottom right.
        double mirroredU = kWidth - u;
        double mirroredV = kHeight - v;
        double index1 = std::max(corner.at(u, v), corner.at(mirroredU, mirroredV));
        double index2 = std::max(cornerSymbol.at(u, v), cornerSymbol.at(mirroredU, mirroredV));
        colour = over(colour, light * 0.8, std::max(index1, index2));
        colour = over(colour, Rgb{0.75, 0.68, 0.45}, vip.at(u, v));
        return colour;
    });
    // The cube column that shares the frame is tinted by the card's texel at its corner (texture
    // coordinate (0, 1), filtered with the other three corners): keep the four corner texels
    // bright, or the cubes vanish. One texel each is too small to see on the card.
    for (int y : {0, canvas.height() - 1}) {
        for (int x : {0, canvas.width() - 1}) {
            canvas.at(x, y) = light * 0.85;
        }
    }
    return canvas;
}
