// Each scene's load: its files, its texture names and its messages, with real BMP files.
#include "show/ShowFacts.h"
#include "gl/SceneFixtures.h"
#include "scenes/BandRevealScene.h"
#include "scenes/CreditsScene.h"
#include "scenes/TreeScene.h"
#include "common/BmpWriter.h"
#include "support/GlWindow.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A plain 24-bit bottom-up BMP; the texel at (x, y), row 0 at the bottom, gets colourAt(x, y).
void writeBmp(const std::string& path, int width, int height, Rgb (*colourAt)(int x, int y)) {
    // Packs each colour as 0xRRGGBB; example: (16, 32, 200) becomes 0x1020C8.
    const BmpWriter file = BmpWriter::rgb24(width, height, [colourAt](int x, int y) {
        const Rgb c = colourAt(x, y);
        return static_cast<uint32_t>(c.r << 16 | c.g << 8 | c.b);
    });
    // The show's picture paths may name subfolders, which must exist before the file opens.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data().data()),
                                                static_cast<std::streamsize>(file.size()));
}

// Each texel gets a different colour, so flipped rows or swapped axes show; the channels stay
// within 0 to 255 for the sizes used here (x below 32, y below 16).
Rgb pictureA(int x, int y) { return {x * 16, y * 16, 200}; }
Rgb pictureB(int x, int y) { return {250 - y * 8, 30, x * 8}; }

void writeGarbage(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Plain text with no bitmap header, for the undecodable-file case.
    std::ofstream(path, std::ios::binary) << "this is no bitmap at all";
}

// The texture holds the picture, texel for texel.
void expectTexture(GLuint name, int width, int height, Rgb (*colourAt)(int x, int y)) {
    ASSERT_NE(name, 0u);
    ASSERT_TRUE(glIsTexture(name));
    glBindTexture(GL_TEXTURE_2D, name);
    GLint gotWidth = 0;
    GLint gotHeight = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &gotWidth);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &gotHeight);
    ASSERT_EQ(gotWidth, width);
    ASSERT_EQ(gotHeight, height);
    std::vector<uint8_t> texels(static_cast<size_t>(width * height * 3));
    // Packed rows with alignment 1 match the index used below for any width.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t at = static_cast<size_t>((y * width + x) * 3);
            // Counts mismatches instead of failing per texel, so a bad texture gives one line.
            wrong += Rgb{texels[at], texels[at + 1], texels[at + 2]} == colourAt(x, y) ? 0 : 1;
        }
    }
    EXPECT_EQ(wrong, 0);
}

class SceneLoadTest : public ::testing::Test {
protected:
    MessageLog messages;
    GlWindow gl{true};
    // Members are built in order, so the folder is made after the window and removed before it.
    InEmptyFolder folder;
};

TEST_F(SceneLoadTest, EachSceneMakesItsTexturesFromItsFiles) {
    writeBmp(show::kBandPicture, 16, 8, pictureA);
    writeBmp(show::kTreeOverlay, 8, 16, pictureB);
    writeBmp(show::kGreetsPicture, 16, 16, pictureA);
    writeBmp(show::kCreditsPicture, 32, 16, pictureB);
    BandRevealScene band(show::kScenes[0].start, show::kScenes[0].duration);
    TreeScene tree(show::kScenes[3].start, show::kScenes[3].duration);
    CreditsScene credits(show::kScenes[4].start, show::kScenes[4].duration);
    // Drops anything shown while building, so only load's messages count.
    messages.clear();

    band.load();
    tree.load();
    credits.load();

    // The streamed text is evaluated only when the check fails, so front() is called only on a
    // non-empty list.
    EXPECT_TRUE(messages.shown().empty()) << messages.shown().front();
    expectTexture(band.texture, 16, 8, pictureA);
    expectTexture(tree.texture, 8, 16, pictureB);
    expectTexture(credits.greetsTexture, 16, 16, pictureA);
    expectTexture(credits.creditsTexture, 32, 16, pictureB);
    // Both credits pictures need their own names.
    EXPECT_NE(credits.greetsTexture, credits.creditsTexture);

    // A new context: every name is made again and names the picture there.
    gl.application().destroyWindow();
    ASSERT_TRUE(gl.application().createWindow("again", 800, 600, 32, false));
    band.load();
    tree.load();
    credits.load();
    expectTexture(band.texture, 16, 8, pictureA);
    expectTexture(tree.texture, 8, 16, pictureB);
    expectTexture(credits.greetsTexture, 16, 16, pictureA);
    expectTexture(credits.creditsTexture, 32, 16, pictureB);
}

TEST_F(SceneLoadTest, AFailedGreetingsPictureDoesNotStopTheCredits) {
    writeBmp(show::kCreditsPicture, 16, 16, pictureB);
    // A missing file gives one message; a garbage file gives the loader's "Error" box and then the
    // scene's message. An empty text means only the caption is checked.
    const struct {
        const char* name;
        bool present;
        std::vector<std::string> captions;
        std::vector<std::string> texts;
    } cases[] = {
        {"missing", false, {show::kPictureCaption}, {show::kMissingPicture}},
        // The loader says why first, in its own box.
        {"undecodable", true, {"Error", show::kPictureCaption}, {"", show::kImageLoadFailure}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Clears the previous row's file; removing a file that does not exist only returns false.
        std::filesystem::remove(show::kGreetsPicture);
        if (row.present) {
            writeGarbage(show::kGreetsPicture);
        }
        CreditsScene scene(show::kScenes[4].start, show::kScenes[4].duration);
        messages.clear();

        scene.load();

        ASSERT_EQ(messages.shown().size(), row.captions.size());
        for (size_t i = 0; i < row.captions.size(); ++i) {
            EXPECT_EQ(messages.shown()[i].caption, row.captions[i]);
            if (!row.texts[i].empty()) {
                EXPECT_EQ(messages.shown()[i], (ShownMessage{row.texts[i], row.captions[i], MB_OK}));
            }
        }
        // The failed greetings picture leaves no name, while the credits picture still loads.
        EXPECT_EQ(scene.greetsTexture, 0u);
        expectTexture(scene.creditsTexture, 16, 16, pictureB);
    }
}

TEST_F(SceneLoadTest, AFailedLoadLeavesNoNameFromAnEarlierContext) {
    // Names an earlier context handed out, which here name other pictures.
    const GLuint other = makeAtlas({Rgb{1, 2, 3}, Rgb{4, 5, 6}, Rgb{7, 8, 9}, Rgb{10, 11, 12}});
    BandRevealScene band(show::kScenes[0].start, show::kScenes[0].duration);
    TreeScene tree(show::kScenes[3].start, show::kScenes[3].duration);
    CreditsScene credits(show::kScenes[4].start, show::kScenes[4].duration);
    band.texture = other;
    tree.texture = other;
    credits.greetsTexture = other;
    credits.creditsTexture = other;
    messages.clear();

    band.load();
    tree.load();
    credits.load();

    // One message for each of the four textures: band, tree, greetings and credits.
    EXPECT_EQ(messages.texts(), std::vector<std::string>(4, show::kMissingPicture));
    EXPECT_EQ(band.texture, 0u);
    EXPECT_EQ(tree.texture, 0u);
    EXPECT_EQ(credits.greetsTexture, 0u);
    EXPECT_EQ(credits.creditsTexture, 0u);
}

}  // namespace
