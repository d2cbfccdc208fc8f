// One RGBA colour in floats, laid out so that a pointer to `red` can go to glColor4fv.
#pragma once

class Color {
public:
    Color(float redValue, float greenValue, float blueValue, float alphaValue)
        : red(redValue), green(greenValue), blue(blueValue), alpha(alphaValue) {}

    const float* rgba() const { return &red; }

    float red;
    float green;
    float blue;
    float alpha;
};
