/*
 * Turns the box's narrow text into characters and finds their glyphs in the build-time table.
 * decode tries UTF-8 over the whole text and, if any byte fails, decodes every byte as
 * Windows-1252 instead. Glyphs are found by binary search over the codepoint-ordered table. Widths
 * sum advances in 1/64 pixel and round up once at the end.
 */
#include "BoxFont.h"

#include <algorithm>

namespace standin {

namespace {

// What Windows-1252 puts at 0x80-0x9F; the replacement character where it puts nothing.
const char32_t windows1252High[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                      0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// The next character of UTF-8 text at `at`, moving past it; false on anything that is not
// shortest-form UTF-8 of a character.
bool nextUtf8(const std::string& text, size_t& at, char32_t& character) {
    unsigned char first = static_cast<unsigned char>(text[at]);
    // The lead byte gives the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3, 11110xxx is 4.
    // A continuation byte or 0xF8 and above gives 0 and fails.
    int length = first < 0x80 ? 1 : (first >> 5) == 0x6 ? 2 : (first >> 4) == 0xE ? 3 : (first >> 3) == 0x1E ? 4 : 0;
    // A sequence cut short by the end of the text fails here, before any continuation byte is
    // read.
    if (length == 0 || at + length > text.size()) {
        return false;
    }
    // 0x7F >> length keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07
    // for four.
    character = length == 1 ? first : first & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        unsigned char next = static_cast<unsigned char>(text[at + i]);
        if ((next >> 6) != 0x2) {
            return false;
        }
        character = (character << 6) | (next & 0x3F);
    }
    static const char32_t smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms (C0 80 decodes to 0, below 0x80), surrogates and anything past
    // U+10FFFF.
    if (character < smallest[length] || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) {
        return false;
    }
    at += length;
    return true;
}

bool decodeUtf8(const std::string& text, std::u32string& characters) {
    for (size_t at = 0; at < text.size();) {
        char32_t character = 0;
        if (!nextUtf8(text, at, character)) {
            return false;
        }
        // On a failure part of the text may already be here, so decode replaces this result whole
        // rather than appending to it.
        characters.push_back(character);
    }
    return true;
}

std::u32string decodeWindows1252(const std::string& text) {
    std::u32string characters;
    for (char byte : text) {
        auto code = static_cast<unsigned char>(byte);
        // Bytes outside 0x80-0x9F are the Latin-1 characters of the same number.
        characters.push_back(code >= 0x80 && code < 0xA0 ? windows1252High[code - 0x80] : code);
    }
    return characters;
}

}  // namespace

BoxFont::BoxFont(const BoxFontData& data) : data_(data) {}

std::u32string BoxFont::decode(const char* text) {
    // A null text decodes as empty.
    std::string bytes = text ? text : "";
    std::u32string characters;
    if (!decodeUtf8(bytes, characters)) {
        characters = decodeWindows1252(bytes);
    }
    characters.erase(std::remove(characters.begin(), characters.end(), U'\r'), characters.end());
    return characters;
}

const BoxGlyph* BoxFont::find(char32_t character) const {
    const BoxGlyph* end = data_.glyphs + data_.glyphCount;
    // lower_bound relies on glyphs being ordered by codepoint; the entry found is only a match if
    // its codepoint equals the character.
    const BoxGlyph* found = std::lower_bound(data_.glyphs, end, character,
                                             [](const BoxGlyph& glyph, char32_t c) { return glyph.codepoint < c; });
    return found != end && found->codepoint == character ? found : nullptr;
}

const BoxGlyph& BoxFont::glyph(char32_t character) const {
    // A tab is drawn and measured as one space.
    if (character == U'\t') {
        character = U' ';
    }
    const BoxGlyph* found = find(character);
    return found ? *found : *find(U'?');
}

int BoxFont::width(const std::u32string& text) const {
    int advance = 0;
    for (char32_t character : text) {
        advance += glyph(character).advance;
    }
    // Rounds up, so 100/64 pixel takes 2 whole pixels.
    return (advance + 63) / 64;
}

}  // namespace standin
