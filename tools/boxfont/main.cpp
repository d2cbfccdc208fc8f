// vesko-boxfont FONT.ttf EM_PIXELS OUT.cpp: rasterises the characters the stand-in's own message
// box can show (Latin-1 and the extra Windows-1252 punctuation) into a C++ source, so that the
// box needs no font from the X server nor any font file at run time.
//
// Each glyph is kept as 8-bit coverage with its placement and its advance in 1/64 pixel; the
// box blends them itself. The output depends only on the font file and the size.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Glyph {
    unsigned codepoint;
    int advance;  // 1/64 pixel
    int left;
    int top;  // from the baseline, downwards
    int width;
    int height;
    size_t offset;
};

// Printable ASCII, Latin-1, and what Windows-1252 puts at 0x80-0x9F (quotes, dashes, euro):
// French text written on Windows uses them.
std::vector<unsigned> characterSet() {
    std::vector<unsigned> set;
    for (unsigned c = 0x20; c <= 0x7E; ++c) {
        set.push_back(c);
    }
    for (unsigned c = 0xA0; c <= 0xFF; ++c) {
        set.push_back(c);
    }
    const unsigned windows1252[] = {0x0152, 0x0153, 0x0160, 0x0161, 0x0178, 0x017D, 0x017E, 0x0192, 0x02C6,
                                    0x02DC, 0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E,
                                    0x2020, 0x2021, 0x2022, 0x2026, 0x2030, 0x2039, 0x203A, 0x20AC, 0x2122};
    set.insert(set.end(), std::begin(windows1252), std::end(windows1252));
    return set;
}

bool readFile(const char* path, std::vector<unsigned char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return in.good() || in.eof();
}

bool rasterise(const stbtt_fontinfo& font, float scale, unsigned codepoint, Glyph& glyph,
               std::vector<unsigned char>& coverage) {
    if (stbtt_FindGlyphIndex(&font, static_cast<int>(codepoint)) == 0) {
        return false;
    }
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(&font, static_cast<int>(codepoint), &advance, &bearing);
    glyph = Glyph{codepoint, static_cast<int>(std::lround(static_cast<float>(advance) * scale * 64.0f)), 0, 0, 0, 0, coverage.size()};
    unsigned char* bitmap = stbtt_GetCodepointBitmap(&font, scale, scale, static_cast<int>(codepoint), &glyph.width,
                                                     &glyph.height, &glyph.left, &glyph.top);
    if (bitmap) {
        coverage.insert(coverage.end(), bitmap, bitmap + glyph.width * glyph.height);
        stbtt_FreeBitmap(bitmap, nullptr);
    }
    return true;
}

void writeSource(std::FILE* out, const char* fontName, int em, int ascent, int lineHeight,
                 const std::vector<Glyph>& glyphs, const std::vector<unsigned char>& coverage) {
    std::fprintf(out, "// Made by vesko-boxfont from %s at %d pixels to the em; not edited by hand.\n", fontName, em);
    std::fprintf(out, "#include \"platform/sdl/messagebox/BoxFont.h\"\n\nnamespace standin {\n\nnamespace {\n\n");
    std::fprintf(out, "const BoxGlyph glyphs[] = {\n");
    for (const Glyph& g : glyphs) {
        std::fprintf(out, "    {0x%04X, %d, %d, %d, %d, %d, %zu},\n", g.codepoint, g.advance, g.left, g.top, g.width,
                     g.height, g.offset);
    }
    std::fprintf(out, "};\n\nconst unsigned char coverage[] = {");
    for (size_t i = 0; i < coverage.size(); ++i) {
        std::fprintf(out, "%s%u,", i % 24 == 0 ? "\n    " : "", coverage[i]);
    }
    std::fprintf(out, "\n};\n\n}  // namespace\n\n");
    std::fprintf(out, "extern const BoxFontData boxFontData{%d, %d, glyphs, sizeof glyphs / sizeof glyphs[0], coverage};\n",
                 ascent, lineHeight);
    std::fprintf(out, "\n}  // namespace standin\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: vesko-boxfont FONT.ttf EM_PIXELS OUT.cpp\n");
        return 2;
    }
    std::vector<unsigned char> file;
    stbtt_fontinfo font;
    if (!readFile(argv[1], file) || file.empty() || !stbtt_InitFont(&font, file.data(), 0)) {
        std::fprintf(stderr, "vesko-boxfont: %s is not a font that can be read\n", argv[1]);
        return 1;
    }
    int em = std::atoi(argv[2]);
    float scale = stbtt_ScaleForMappingEmToPixels(&font, static_cast<float>(em));
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
    std::vector<Glyph> glyphs;
    std::vector<unsigned char> coverage;
    for (unsigned codepoint : characterSet()) {
        Glyph glyph{};
        if (!rasterise(font, scale, codepoint, glyph, coverage)) {
            std::fprintf(stderr, "vesko-boxfont: %s has no glyph for U+%04X\n", argv[1], codepoint);
            return 1;
        }
        glyphs.push_back(glyph);
    }
    std::FILE* out = std::fopen(argv[3], "w");
    if (!out) {
        std::perror(argv[3]);
        return 1;
    }
    const char* slash = std::strrchr(argv[1], '/');
    int ascentPixels = static_cast<int>(std::ceil(static_cast<float>(ascent) * scale));
    int lineHeight = static_cast<int>(std::ceil(static_cast<float>(ascent - descent + gap) * scale));
    writeSource(out, slash ? slash + 1 : argv[1], em, ascentPixels, lineHeight, glyphs, coverage);
    if (std::fclose(out) != 0) {
        std::remove(argv[3]);  // half a source must not pass for a font at the next build
        return 1;
    }
    return 0;
}
