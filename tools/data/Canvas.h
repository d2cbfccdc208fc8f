// A picture being drawn: colours as doubles, drawn by sampling functions of screen position.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct Rgb {
    double r = 0, g = 0, b = 0;
};

inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb operator-(Rgb a, Rgb b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
inline Rgb operator*(Rgb a, double s) { return {a.r * s, a.g * s, a.b * s}; }
inline Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
inline Rgb& operator+=(Rgb& a, Rgb b) { return a = a + b; }
inline Rgb mix(Rgb a, Rgb b, double t) { return a + (b - a) * t; }
// Light added onto a colour; the brighter it gets the less each addition shows, so glows never clip hard.
Rgb addLight(Rgb base, Rgb light);
// Paint of `colour` over `base` with coverage `alpha` (0 to 1).
inline Rgb over(Rgb base, Rgb colour, double alpha) { return mix(base, colour, alpha); }

double clamp01(double x);
double smoothstep(double edge0, double edge1, double x);
// Coverage of a shape from its signed distance (negative inside), with an edge `soft` units wide.
double inside(double distance, double soft);

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Row 0 is the top row of the picture.
    Rgb& at(int x, int y) { return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)]; }
    const Rgb& at(int x, int y) const {
        return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
    }
    // Binary PPM (top row first), clamped and rounded to 8 bits a channel.
    std::vector<uint8_t> toPpm() const;

private:
    int width_;
    int height_;
    std::vector<Rgb> pixels_;
};

// A rectangle of the canvas (texels) and the size it has on screen (display units, origin
// at its top left). Pictures are drawn in display units, so shapes come out undistorted
// once the texture is stretched over its quad.
struct View {
    int x0 = 0, y0 = 0, width = 0, height = 0;
    double displayWidth = 0, displayHeight = 0;
};

View wholeCanvas(const Canvas& canvas, double displayWidth, double displayHeight);
// Cell `index` of a 2 by 2 atlas in the order the scenes play them: lower left, lower right,
// upper left, upper right of the picture.
View atlasCell(const Canvas& canvas, int index, double displayWidth, double displayHeight);
// Band `index` of `count` bands stacked bottom to top (band 0 at the bottom of the picture).
View stackedBand(const Canvas& canvas, int index, int count, double displayWidth, double displayHeight);

using Shader = std::function<Rgb(double u, double v)>;
// Every texel of the view becomes the mean of `shader` over samples x samples points.
void shade(Canvas& canvas, const View& view, int samples, const Shader& shader);
