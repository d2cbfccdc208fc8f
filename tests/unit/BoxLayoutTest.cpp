// Where the stand-in's own message box puts its text and buttons, and how it draws them: every
// word shown, nothing past the window's edges, each button where a click finds it.
#include "platform/sdl/messagebox/BoxCanvas.h"
#include "platform/sdl/messagebox/BoxLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using standin::BoxCanvas;
using standin::BoxFont;
using standin::BoxLayout;
using standin::BoxRect;

// One row of the layout table; its name becomes the test's name through the lambda given to the
// instantiation below.
struct LayoutCase {
    const char* name;
    std::u32string text;
    std::vector<std::u32string> buttons;
    size_t lines;  // at least this many
};

// Lets a failing case print as its name rather than as the bytes of its char32_t strings.
void PrintTo(const LayoutCase& row, std::ostream* out) { *out << row.name; }

class BoxLayoutOf : public ::testing::TestWithParam<LayoutCase> {};

std::u32string joined(const std::vector<std::u32string>& lines) {
    std::u32string text;
    for (const std::u32string& line : lines) {
        text += line;
    }
    return text;
}

// Dropping spaces and newlines lets the comparison ignore where wrapping broke a line or swallowed
// a space: the text "By\nYour" and the lines {"By", "Your"} both give "ByYour".
std::u32string withoutBreaks(std::u32string text) {
    std::u32string kept;
    for (char32_t c : text) {
        if (c != U' ' && c != U'\n') {
            kept += c;
        }
    }
    return kept;
}

// Checks each line against both the window's right margin and maxTextWidth, then checks that each
// button sits below the text, inside the window, wide enough for its label and to the right of the
// one before, and that a click at its centre returns its own index.
TEST_P(BoxLayoutOf, ShowsEveryCharacterWithinTheWindow) {
    const LayoutCase& row = GetParam();
    BoxFont font;
    BoxLayout layout(font, row.text, row.buttons);
    EXPECT_GE(layout.lines().size(), row.lines);
    EXPECT_EQ(withoutBreaks(joined(layout.lines())), withoutBreaks(row.text));
    for (size_t i = 0; i < layout.lines().size(); ++i) {
        EXPECT_LE(layout.textLeft() + font.width(layout.lines()[i]), layout.width() - BoxLayout::margin) << i;
        EXPECT_LE(font.width(layout.lines()[i]), BoxLayout::maxTextWidth) << i;
    }
    // The last line's baseline plus the font's descent (lineHeight minus ascent) is the lowest row
    // the text can reach, so no button may start above it.
    int textBottom = layout.baseline(layout.lines().size() - 1) + font.lineHeight() - font.ascent();
    ASSERT_EQ(layout.buttons().size(), row.buttons.size());
    for (size_t i = 0; i < row.buttons.size(); ++i) {
        const BoxRect& button = layout.buttons()[i];
        EXPECT_GE(button.x, BoxLayout::margin) << i;
        EXPECT_LE(button.x + button.width, layout.width() - BoxLayout::margin) << i;
        EXPECT_GE(button.y, textBottom) << i;
        EXPECT_LE(button.y + button.height, layout.height()) << i;
        EXPECT_GE(button.width, font.width(row.buttons[i])) << i;
        EXPECT_EQ(layout.buttonAt(button.x + button.width / 2, button.y + button.height / 2), static_cast<int>(i));
        if (i > 0) {
            // Strictly greater, so neighbouring buttons never touch and a click between them can
            // find neither.
            EXPECT_GT(button.x, layout.buttons()[i - 1].x + layout.buttons()[i - 1].width) << i;
        }
    }
}

// Two hundred letters with no space between them: the only way to keep within maxTextWidth is to
// cut inside the word, hence at least two lines.
const std::u32string kLongWord(200, U'W');

INSTANTIATE_TEST_SUITE_P(
    Texts, BoxLayoutOf,
    ::testing::Values(
        LayoutCase{"ShortQuestion", U"Fullscreen ou pas ?", {U"Yes", U"No"}, 1},
        LayoutCase{"GivenLineBreak",
                   U"The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode Instead?",
                   {U"Yes", U"No"}, 2},
        LayoutCase{"LongSentence",
                   U"Le fichier de données est introuvable : vérifiez que le dossier « data » se trouve à côté du "
                   U"programme, puis relancez la démo, qui reprendra depuis le début avec toutes ses images.",
                   {U"OK"}, 2},
        LayoutCase{"WordWiderThanTheWindow", kLongWord, {U"OK"}, 2},
        LayoutCase{"EmptyText", U"", {U"OK"}, 1},
        LayoutCase{"LongButtonLabels", U"?", {U"Un bouton au libellé très long", U"Annuler"}, 1}),
    [](const ::testing::TestParamInfo<LayoutCase>& row) { return std::string(row.param.name); });

// An empty string stands for the blank line between two consecutive breaks, so it is kept and not
// merged away.
TEST(BoxLayoutOf, GivenLineBreaksAreKept) {
    BoxFont font;
    BoxLayout layout(font, U"By\nYour\n\nCard", {U"OK"});
    EXPECT_EQ(layout.lines(), (std::vector<std::u32string>{U"By", U"Your", U"", U"Card"}));
}

// Rectangles are half-open: x + width and y + height already lie outside, while x, y and x + width
// - 1, y + height - 1 are inside.
TEST(BoxLayoutOf, ClicksBesideTheButtonsFindNone) {
    BoxFont font;
    BoxLayout layout(font, U"Fullscreen ou pas ?", {U"Yes", U"No"});
    const BoxRect& yes = layout.buttons()[0];
    const BoxRect& no = layout.buttons()[1];
    EXPECT_EQ(layout.buttonAt(yes.x + yes.width, yes.y + 1), -1);  // the gap between them
    EXPECT_EQ(layout.buttonAt(no.x + 1, no.y - 1), -1);
    EXPECT_EQ(layout.buttonAt(no.x + 1, no.y + no.height), -1);
    EXPECT_EQ(layout.buttonAt(yes.x, yes.y), 0);
    EXPECT_EQ(layout.buttonAt(no.x + no.width - 1, no.y + no.height - 1), 1);
}

// Ink inside the rectangle, none outside it.
bool inkOnlyWithin(const BoxCanvas& canvas, const BoxRect& area, uint32_t paper) {
    // Set once any ink is seen, so a drawing that produced nothing at all also fails.
    bool inside = false;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (canvas.pixel(x, y) != paper) {
                if (!area.contains(x, y)) {
                    return false;
                }
                inside = true;
            }
        }
    }
    return inside;
}

TEST(BoxCanvasText, LandsOnItsLine) {
    BoxFont font;
    BoxCanvas canvas(200, 60);
    canvas.fill({0, 0, 200, 60}, 0xFFFFFF);
    std::u32string text = U"Éôçà gÿ";
    canvas.text(font, text, 10, 30, 0x000000);
    // The baseline is y 30, so the line box spans from 30 - ascent for one lineHeight; it starts
    // one pixel left of x 10, at 9, and is two pixels wider than the advance, to allow for glyphs
    // that overhang it.
    BoxRect line{10 - 1, 30 - font.ascent(), font.width(text) + 2, font.lineHeight()};
    EXPECT_TRUE(inkOnlyWithin(canvas, line, 0xFFFFFF));
}

// Text and shapes partly off the canvas are cut at its edges (the sanitizer build catches a
// write past them), and what is on it is still drawn.
TEST(BoxCanvasText, IsClippedAtTheEdges) {
    BoxFont font;
    BoxCanvas canvas(40, 12);
    // A fill that starts at -5 and runs past both edges must still cover the whole canvas, so
    // every pixel becomes paper.
    canvas.fill({-5, -5, 100, 100}, 0xFFFFFF);
    canvas.frame({-3, -3, 50, 50}, 2, 0xFFFFFF);
    // Starts seven pixels left of the canvas with its baseline inside it, so the visible part must
    // still leave ink.
    canvas.text(font, U"Wégé Wégé Wégé", -7, 8, 0x000000);
    canvas.text(font, U"Wégé", 30, 20, 0x000000);
    EXPECT_TRUE(inkOnlyWithin(canvas, {0, 0, 40, 12}, 0xFFFFFF));
}

TEST(BoxCanvasText, FrameStaysInsideItsArea) {
    BoxCanvas canvas(20, 20);
    canvas.fill({0, 0, 20, 20}, 0xF0F0F0);
    // A border two pixels thick, drawn inward: (6, 6) lies within it, while (9, 9) is four pixels
    // in from the left and top edges, past the border, and keeps the background.
    canvas.frame({5, 5, 10, 8}, 2, 0x0078D7);
    EXPECT_TRUE(inkOnlyWithin(canvas, {5, 5, 10, 8}, 0xF0F0F0));
    EXPECT_EQ(canvas.pixel(9, 9), 0xF0F0F0u);  // hollow
    EXPECT_EQ(canvas.pixel(6, 6), 0x0078D7u);
}

}  // namespace
