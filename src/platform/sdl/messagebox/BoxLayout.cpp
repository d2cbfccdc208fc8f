#include "BoxLayout.h"

#include <algorithm>

namespace standin {

namespace {

// Windows' buttons are 75 dialog units wide at the least; about as wide here, and wider for a
// longer label.
constexpr int minButtonWidth = 80;
constexpr int buttonPadding = 12;

}  // namespace

BoxLayout::BoxLayout(const BoxFont& font, const std::u32string& text, const std::vector<std::u32string>& buttonLabels)
    : font_(font) {
    wrap(text);
    int textHeight = static_cast<int>(lines_.size()) * font_.lineHeight();
    placeButtons(buttonLabels, margin + textHeight + margin);
}

int BoxLayout::baseline(size_t line) const {
    return margin + static_cast<int>(line) * font_.lineHeight() + font_.ascent();
}

int BoxLayout::buttonAt(int x, int y) const {
    for (size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i].contains(x, y)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void BoxLayout::wrap(const std::u32string& text) {
    size_t start = 0;
    for (;;) {
        size_t end = text.find(U'\n', start);
        wrapParagraph(text.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start));
        if (end == std::u32string::npos) {
            return;
        }
        start = end + 1;
    }
}

// Breaks at the last space that keeps the line within maxTextWidth; a word longer than that
// alone is broken where it reaches the edge, so no text is ever cut off.
void BoxLayout::wrapParagraph(const std::u32string& paragraph) {
    std::u32string rest = paragraph;
    while (font_.width(rest) > maxTextWidth) {
        size_t fits = 1;
        while (fits < rest.size() && font_.width(rest.substr(0, fits + 1)) <= maxTextWidth) {
            ++fits;
        }
        size_t space = rest.find_last_of(U' ', fits);
        size_t end = space != std::u32string::npos && space > 0 ? space : fits;
        lines_.push_back(rest.substr(0, end));
        rest = rest.substr(end);
        if (!rest.empty() && rest[0] == U' ') {
            rest.erase(0, 1);
        }
    }
    lines_.push_back(rest);
}

void BoxLayout::placeButtons(const std::vector<std::u32string>& labels, int top) {
    int rowWidth = 0;
    for (const std::u32string& label : labels) {
        buttons_.push_back(BoxRect{0, top, std::max(minButtonWidth, font_.width(label) + 2 * buttonPadding),
                                   font_.lineHeight() + 10});
        rowWidth += buttons_.back().width + (buttons_.size() > 1 ? buttonGap : 0);
    }
    int textWidth = 0;
    for (const std::u32string& line : lines_) {
        textWidth = std::max(textWidth, font_.width(line));
    }
    width_ = std::max(textWidth, rowWidth) + 2 * margin;
    height_ = top + (buttons_.empty() ? 0 : buttons_.front().height) + margin;
    int x = (width_ - rowWidth) / 2;
    for (BoxRect& button : buttons_) {
        button.x = x;
        x += button.width + buttonGap;
    }
}

}  // namespace standin
