// The font of the stand-in's own message box, carried inside the program: Latin-1 and the
// Windows-1252 punctuation from DejaVu Sans, rasterised at build time (tools/boxfont). A box
// drawn with it needs nothing from the X server's fonts.
#pragma once

#include <cstddef>
#include <string>

namespace standin {

struct BoxGlyph {
    char32_t codepoint;
    int advance;  // 1/64 pixel
    int left;     // from the pen to the bitmap's first column
    int top;      // from the baseline down to the bitmap's first row (negative: above it)
    int width;
    int height;
    size_t offset;  // of its coverage bytes, one a pixel, row after row
};

struct BoxFontData {
    int ascent;
    int lineHeight;
    const BoxGlyph* glyphs;  // ordered by codepoint
    size_t glyphCount;
    const unsigned char* coverage;
};

// Made at build time.
extern const BoxFontData boxFontData;

class BoxFont {
public:
    explicit BoxFont(const BoxFontData& data = boxFontData);

    // The text's characters: UTF-8 where the whole text is valid UTF-8, else Windows-1252, the
    // code page a Windows program's narrow strings are in. Carriage returns are dropped.
    static std::u32string decode(const char* text);

    // The glyph for the character, or the question mark's when the font has none.
    const BoxGlyph& glyph(char32_t character) const;
    const unsigned char* coverage(const BoxGlyph& glyph) const { return data_.coverage + glyph.offset; }

    // Whole pixels the text takes on a line.
    int width(const std::u32string& text) const;
    int ascent() const { return data_.ascent; }
    int lineHeight() const { return data_.lineHeight; }

private:
    const BoxGlyph* find(char32_t character) const;

    const BoxFontData& data_;
};

}  // namespace standin
