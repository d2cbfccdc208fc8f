// The font the stand-in's own message box carries, and how a box's text is read: UTF-8 where it
// is valid, else the Windows code page the program's strings were written in.
#include "platform/sdl/messagebox/BoxFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using standin::BoxFont;
using standin::BoxGlyph;

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u32string characters;
};

void PrintTo(const DecodeCase& row, std::ostream* out) { *out << row.name; }

class BoxTextDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(BoxTextDecode, GivesTheCharactersMeant) {
    EXPECT_EQ(BoxFont::decode(GetParam().bytes.c_str()), GetParam().characters);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BoxTextDecode,
    ::testing::Values(DecodeCase{"Ascii", "Fullscreen ou pas ?", U"Fullscreen ou pas ?"},
                      DecodeCase{"Utf8Accents", "d\xC3\xA9j\xC3\xA0 l\xE2\x80\x99\xC3\xA9" "cran", U"déjà l’écran"},
                      DecodeCase{"Utf8Euro", "5 \xE2\x82\xAC", U"5 €"},
                      DecodeCase{"Windows1252Accents", "d\xE9j\xE0 l\x92\xE9" "cran", U"déjà l’écran"},
                      DecodeCase{"Windows1252Gaps", "a\x81" "b", U"a\uFFFDb"},
                      DecodeCase{"OverlongUtf8IsNotUtf8", "\xC0\xAF", U"\u00C0\u00AF"},
                      DecodeCase{"CutUtf8IsNotUtf8", "caf\xC3", U"caf\u00C3"},
                      DecodeCase{"SurrogateIsNotUtf8", "\xED\xA0\x80", U"\u00ED\u00A0\u20AC"},
                      DecodeCase{"WindowsLineBreaks", "By\r\nYour", U"By\nYour"},
                      DecodeCase{"Empty", "", U""}),
    [](const ::testing::TestParamInfo<DecodeCase>& row) { return std::string(row.param.name); });

TEST(BoxTextDecode, NoTextIsEmpty) { EXPECT_EQ(BoxFont::decode(nullptr), U""); }

bool hasInk(const BoxFont& font, const BoxGlyph& glyph) {
    const unsigned char* coverage = font.coverage(glyph);
    return std::any_of(coverage, coverage + glyph.width * glyph.height, [](unsigned char c) { return c > 128; });
}

// Every printable Latin-1 character has its own glyph, with ink where it should have some: a
// glyph missing, or pointing at another's pixels, would show a wrong letter in a French text.
TEST(BoxFontGlyphs, CoverLatin1) {
    BoxFont font;
    for (char32_t c = 0x20; c <= 0xFF; ++c) {
        if (c >= 0x7F && c < 0xA0) {
            continue;
        }
        const BoxGlyph& glyph = font.glyph(c);
        EXPECT_EQ(glyph.codepoint, c) << "U+" << std::hex << static_cast<unsigned>(c);
        EXPECT_GT(glyph.advance, 0) << "U+" << std::hex << static_cast<unsigned>(c);
        bool blank = c == U' ' || c == 0xA0;
        EXPECT_EQ(hasInk(font, glyph), !blank) << "U+" << std::hex << static_cast<unsigned>(c);
    }
}

TEST(BoxFontGlyphs, AccentedLettersDifferFromPlainOnes) {
    BoxFont font;
    const BoxGlyph& plain = font.glyph(U'e');
    const BoxGlyph& accented = font.glyph(U'é');
    EXPECT_LT(accented.top, plain.top);  // the accent rises above the x-height
    EXPECT_GT(accented.height, plain.height);
}

TEST(BoxFontGlyphs, WhatTheFontLacksShowsAsAQuestionMark) {
    BoxFont font;
    EXPECT_EQ(font.glyph(U'\u4E2D').codepoint, U'?');
    EXPECT_EQ(font.glyph(0).codepoint, U'?');
    EXPECT_EQ(font.glyph(U'\t').codepoint, U' ');
}

}  // namespace
