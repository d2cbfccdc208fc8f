// loadTexture with real Mesa: the texture it makes, and its messages when it cannot.
#include "image/Texture.h"

#include "show/ShowFacts.h"
#include "common/BmpWriter.h"
#include "support/GlWindow.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A 24-bit file with a header of `headerSize` bytes, from RGB pixels given bottom row first;
// `rowsWritten` rows of pixel data are stored (fewer makes a file too short for its header).
Bytes bmp24(int width, int height, const Bytes& rgb, uint32_t headerSize = 40, int rowsWritten = -1) {
    const BmpWriter pixels = BmpWriter::rgb24Rows(width, rowsWritten < 0 ? height : rowsWritten, [&](int x, int y) {
        const uint8_t* pixel = &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
        return static_cast<uint32_t>(pixel[0] << 16 | pixel[1] << 8 | pixel[2]);
    });
    // The header always states the full width and height, so when rowsWritten is smaller the file
    // is shorter than its header says. headerSize goes into the header unchanged, and 108 is the
    // size the loader reports as an unknown format.
    return BmpWriter::file(BmpWriter::infoHeader(width, height, 24, 0, 0, 0, headerSize), pixels).data();
}

class TextureLoad : public ::testing::Test {
protected:
    void SetUp() override {
        // A negative rowsWritten stores all `height` rows. Each pixel (x, y) is read from `rgb` at
        // (y * width + x) * 3 and packed as 0xRRGGBB. For example, width 3 with x 1 and y 1 reads
        // bytes 12 to 14 of kPicture (41, 51, 61).
        char pattern[] = "/tmp/vesko-texture-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Failures are recorded through EXPECT, and the path is returned anyway. Empty bytes skip
    // fwrite but still leave an empty file behind, which the "empty" row below relies on.
    std::string write(const std::string& name, const Bytes& bytes) {
        std::string path = folder_ + "/" + name;
        std::FILE* out = std::fopen(path.c_str(), "wb");
        EXPECT_NE(out, nullptr);
        if (out) {
            EXPECT_TRUE(bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size());
            std::fclose(out);
        }
        return path;
    }

    std::string folder_;
};

// The value starts at -1 so that a query GL leaves unanswered shows up as -1 and not as zero.
GLint textureLevelValue(GLenum name) {
    GLint value = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, name, &value);
    return value;
}

GLint textureValue(GLenum name) {
    GLint value = -1;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

// The bound texture's level 0 as tightly packed RGB, row t = 0 first.
Bytes boundTexels(int width, int height) {
    Bytes texels(static_cast<size_t>(width) * height * 3);
    // A pack alignment of 1 returns each row as exactly width * 3 bytes. Width 3 gives 9 bytes per
    // row, where the default alignment of 4 would pad each row to 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

// Width 3: rows of 9 bytes, which OpenGL would read with 4-byte padding unless told otherwise.
const Bytes kPicture = {10, 20, 30, 40, 50, 60, 70, 80, 90, 11, 21, 31, 41, 51, 61, 71, 81, 91};

TEST_F(TextureLoad, MakesABoundThreeComponentTextureWithLinearFiltering) {
    GlWindow gl;
    MessageLog log;
    GLuint name = 0;
    // The name is written only when the texture is made, so starting it at 0 lets the next checks
    // tell whether loadTexture filled it in.
    loadTexture(write("picture.bmp", bmp24(3, 2, kPicture)).c_str(), show::kImageLoadFailure, name);

    EXPECT_TRUE(log.shown().empty());
    ASSERT_NE(name, 0u);
    EXPECT_TRUE(glIsTexture(name));
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), name);
    GLint format = textureLevelValue(GL_TEXTURE_INTERNAL_FORMAT);
    // The internal format may be reported as the legacy component count 3, as GL_RGB or as
    // GL_RGB8, so all three count as three components.
    EXPECT_TRUE(format == 3 || format == GL_RGB || format == GL_RGB8) << format;
    EXPECT_EQ(textureLevelValue(GL_TEXTURE_WIDTH), 3);
    EXPECT_EQ(textureLevelValue(GL_TEXTURE_HEIGHT), 2);
    EXPECT_EQ(textureValue(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(textureValue(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    // Row 0 of the file (the bottom row) is texture row t = 0.
    EXPECT_EQ(boundTexels(3, 2), kPicture);
    // The new texture is left bound, but 2D texturing itself stays disabled.
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextureLoad, AMissingFileShowsOnlyTheFileMessageAndKeepsTheName) {
    GlWindow gl;
    MessageLog log;
    // 4242 is only a marker, used to show that a failed load leaves the caller's name as it was.
    GLuint name = 4242;
    loadTexture((folder_ + "/missing.bmp").c_str(), show::kImageLoadFailure, name);

    ASSERT_EQ(log.shown().size(), 1u);
    // A missing file gives one message with the picture caption and no owner window, and no loader
    // message comes before it.
    EXPECT_EQ(log.shown()[0], (ShownMessage{show::kMissingPicture, show::kPictureCaption, MB_OK, nullptr}));
    EXPECT_EQ(log.shown()[0].owner, nullptr);
    EXPECT_EQ(name, 4242u);
}

struct Undecodable {
    const char* name;
    Bytes bytes;
    // A null loaderText makes the test build the expected text from the file's path, as the loader
    // does when opening fails.
    const char* loaderText;  // null: the loader's open failure, with the file's name
};

void PrintTo(const Undecodable& file, std::ostream* out) { *out << file.name; }

// This fixture adds test parameters to TextureLoad, so each parameter row still gets its own
// temporary folder.
class UndecodableTexture : public TextureLoad, public ::testing::WithParamInterface<Undecodable> {};

TEST_P(UndecodableTexture, ShowsTheLoadersMessageThenTheCallersAndKeepsTheName) {
    GlWindow gl;
    std::string path = write("undecodable.bmp", GetParam().bytes);
    // The loader's text does not depend on the caller's failure text, so it is worked out once for
    // both runs of the loop.
    std::string loaderText =
        GetParam().loaderText ? GetParam().loaderText : "Failed to open DIB file " + path + ".\n";
    // Both failure texts the show uses are run against the same file. A fresh MessageLog for each
    // one keeps the two message lists apart.
    for (const char* failureText : {show::kImageLoadFailure, show::kBackdropLoadFailure}) {
        SCOPED_TRACE(failureText);
        MessageLog log;
        GLuint name = 4242;
        loadTexture(path.c_str(), failureText, name);

        ASSERT_EQ(log.shown().size(), 2u);
        EXPECT_EQ(log.shown()[0], (ShownMessage{loaderText, "Error", MB_OK, nullptr}));
        // The loader's error box is owned by the window that has focus, while the caller's box
        // that follows has no owner.
        EXPECT_EQ(log.shown()[0].owner, GetFocus());
        EXPECT_EQ(log.shown()[1], (ShownMessage{failureText, show::kPictureCaption, MB_OK, nullptr}));
        EXPECT_EQ(log.shown()[1].owner, nullptr);
        EXPECT_EQ(name, 4242u);
    }
}

// Three files that cannot be decoded: a header size of 108, a header that promises 2 rows with
// only 1 stored, and an empty file. Each row's name also names the generated test.
INSTANTIATE_TEST_SUITE_P(Files, UndecodableTexture,
                         ::testing::Values(Undecodable{"header108", bmp24(3, 2, kPicture, 108),
                                                       "Unknown DIB file format."},
                                           Undecodable{"rowsMissing", bmp24(3, 2, kPicture, 40, 1),
                                                       "Image file conversion error."},
                                           Undecodable{"empty", {}, nullptr}),
                         [](const ::testing::TestParamInfo<Undecodable>& row) { return std::string(row.param.name); });

TEST_F(TextureLoad, AfterASecondContextEveryNameIsANameOfTheNewContext) {
    GlWindow gl;
    Application& app = gl.application();
    MessageLog log;
    Bytes other = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    std::string first = write("first.bmp", bmp24(3, 2, kPicture));
    std::string second = write("second.bmp", bmp24(2, 2, other));
    GLuint names[2] = {0, 0};
    loadTexture(first.c_str(), show::kImageLoadFailure, names[0]);
    loadTexture(second.c_str(), show::kImageLoadFailure, names[1]);
    // The first context is kept so the test can show that re-creation really made a different one.
    HGLRC firstContext = app.glContext;

    // Destroying and re-creating the window windowed gives a new GL context, while the names
    // loaded earlier stay in `names`.
    app.destroyWindow();
    ASSERT_TRUE(app.createWindow(app.title.c_str(), app.width, app.height, app.colorBits, false));
    ASSERT_NE(app.glContext, firstContext);
    // The names of the old context mean nothing here until the textures are loaded again.
    for (GLuint name : names) {
        EXPECT_FALSE(glIsTexture(name)) << name;
    }
    // Loading in reverse order checks that each reload gives its own name and that each name ends
    // up holding its own picture, whatever numbers the new context hands out.
    loadTexture(second.c_str(), show::kImageLoadFailure, names[1]);
    loadTexture(first.c_str(), show::kImageLoadFailure, names[0]);

    EXPECT_TRUE(log.shown().empty());
    EXPECT_NE(names[0], names[1]);
    glBindTexture(GL_TEXTURE_2D, names[0]);
    EXPECT_EQ(boundTexels(3, 2), kPicture);
    glBindTexture(GL_TEXTURE_2D, names[1]);
    EXPECT_EQ(boundTexels(2, 2), other);
}

}  // namespace
