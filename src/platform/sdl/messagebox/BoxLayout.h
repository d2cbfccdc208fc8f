// Where everything goes in the stand-in's own message box: the text broken into lines no wider
// than a comfortable reading width, and the buttons in one centred row below it.
#pragma once

#include "BoxFont.h"

#include <string>
#include <vector>

namespace standin {

struct BoxRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

class BoxLayout {
public:
    static constexpr int margin = 16;
    static constexpr int maxTextWidth = 480;
    static constexpr int buttonGap = 8;

    BoxLayout(const BoxFont& font, const std::u32string& text, const std::vector<std::u32string>& buttonLabels);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::u32string>& lines() const { return lines_; }
    // The left end of each line's baseline.
    int textLeft() const { return margin; }
    int baseline(size_t line) const;
    const std::vector<BoxRect>& buttons() const { return buttons_; }
    // The index of the button under the point, or -1.
    int buttonAt(int x, int y) const;

private:
    void wrap(const std::u32string& text);
    void wrapParagraph(const std::u32string& paragraph);
    void placeButtons(const std::vector<std::u32string>& labels, int top);

    const BoxFont& font_;
    std::vector<std::u32string> lines_;
    std::vector<BoxRect> buttons_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace standin
