// The spinning cards scene, drawn by the real timeline with real Mesa, and its loading.
#include "show/ShowFacts.h"
#include "geometry/Cube.h"
#include "gl/ListSceneSupport.h"
#include "scenes/CardScene.h"
#include "support/GlWindow.h"
#include "support/MessageLog.h"
#include "timeline/Timeline.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const std::vector<std::string> kNames = {"red", "green", "blue", "yellow", "magenta"};

// The card's centre, (1.5, 1) at 10 units, seen through the 60-degree 800x600 perspective.
const int kCardX = 478;
const int kCardY = 352;
// Inside the banner band, left of everything else.
const int kBannerX = 40;
const int kBannerY = 570;

class CardSceneFrames : public ::testing::Test {
protected:
    CardSceneFrames() : gl(true) { useScene(); }

    void useScene() {
        Timeline& timeline = *gl.application().timeline;
        timeline.current = 2;
        scene = dynamic_cast<CardScene*>(timeline.scenes[2].get());
    }

    void drawFrame(float t) { gl.application().timeline->draw(t); }

    MessageLog messages;
    GlWindow gl;
    CardScene* scene = nullptr;
    std::vector<ObjectDraw> draws;
};

TEST_F(CardSceneFrames, CubeDepthOffsetsAreRunningSumsOfTheWave) {
    ASSERT_NE(scene, nullptr);
    spyOn(scene->objects.get(), kNames, draws);
    for (float t : {20.8f, 25.3f, 31.9f}) {
        draws.clear();
        drawFrame(t);
        ASSERT_EQ(draws.size(), 5u);
        const double w = static_cast<double>(t + t);
        double depth = -10;
        for (size_t k = 0; k < 5; ++k) {
            depth += 2 * std::cos(static_cast<double>(k) + w);
            const auto& m = draws[k].modelview;
            EXPECT_EQ(draws[k].name, kNames[k]);
            EXPECT_NEAR(m[12], -4.0, 1e-6) << kNames[k] << " at " << t;
            EXPECT_NEAR(m[13], 0.0, 1e-6) << kNames[k] << " at " << t;
            EXPECT_NEAR(m[14], depth, 1e-4) << kNames[k] << " at " << t;
            EXPECT_EQ(m[0], 1.0);
        }
        EXPECT_EQ(scene->cursor, scene->objects.get());
    }
}

struct CardFace {
    const char* name;
    double angle;      // spinAngle for the frame
    double brightness; // the card's picture times one plus the glow
};

void PrintTo(const CardFace& row, std::ostream* out) { *out << row.name; }

class CardSceneFace : public CardSceneFrames, public ::testing::WithParamInterface<CardFace> {};

TEST_P(CardSceneFace, ShowsTheCurrentCardWithItsGlowAdded) {
    const CardFace& row = GetParam();
    for (unsigned i = 0; i < 9; ++i) {
        const auto level = static_cast<unsigned char>(20 + 10 * i);
        scene->cardTextures[i] = flatTexture(level, static_cast<unsigned char>(level / 2), 0);
    }
    const float t = 24.0f;
    scene->lastTime = t;  // no turn in this frame
    scene->spinAngle = row.angle;
    scene->cardIndex = 3;

    drawFrame(t);

    const Rgb seen = gl.pixel(kCardX, kCardY);
    EXPECT_NEAR(seen.r, 50 * row.brightness, 1.5) << seen;
    EXPECT_NEAR(seen.g, 25 * row.brightness, 1.5) << seen;
    EXPECT_EQ(seen.b, 0);
}

INSTANTIATE_TEST_SUITE_P(Angles, CardSceneFace,
                         ::testing::Values(CardFace{"TurningIn", -30, 1.0}, CardFace{"FaceOn", 0, 2.0},
                                           CardFace{"TurningAway", 60, 1.5}),
                         [](const ::testing::TestParamInfo<CardFace>& row) { return std::string(row.param.name); });

TEST_F(CardSceneFrames, BlendingIsOffForTheBannerOnlyInTheFirstFrameOfEachContext) {
    Timeline& timeline = *gl.application().timeline;
    const auto paint = [&] {
        scene->background->texture = flatTexture(64, 64, 64);
        scene->cardTextures[CardScene::kBannerSlot] = flatTexture(128, 128, 128);
    };
    paint();
    // Enter the scene from the one before it, as the show does.
    timeline.current = 1;
    drawFrame(20.74f);
    ASSERT_EQ(timeline.current, 2);
    // Replaced, not added: the banner alone, whatever the lighting made of it.
    EXPECT_LT(gl.pixel(kBannerX, kBannerY).r, 140);
    for (float t : {20.76f, 20.78f}) {
        drawFrame(t);
        EXPECT_EQ(gl.pixel(kBannerX, kBannerY), (Rgb{192, 192, 192})) << "at " << t;
    }
    EXPECT_TRUE(glIsEnabled(GL_BLEND));

    // A new context starts with blending off again.
    Application& app = gl.application();
    app.destroyWindow();
    ASSERT_TRUE(app.createWindow(app.title.c_str(), app.width, app.height, app.colorBits, false));
    app.initGl();
    paint();
    drawFrame(20.8f);
    EXPECT_LT(gl.pixel(kBannerX, kBannerY).r, 140);
    drawFrame(20.82f);
    EXPECT_EQ(gl.pixel(kBannerX, kBannerY), (Rgb{192, 192, 192}));
}

TEST_F(CardSceneFrames, BannerShowsTheBandOfItsFrame) {
    // Four bands stacked bottom to top, 16 texel rows each: band b has red 40 * (b + 1).
    std::vector<unsigned char> texels;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 4; ++x) {
            texels.insert(texels.end(), {static_cast<unsigned char>(40 * (y / 16 + 1)), 0, 0});
        }
    }
    GLuint banner = 0;
    glGenTextures(1, &banner);
    glBindTexture(GL_TEXTURE_2D, banner);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, 4, 64, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    scene->cardTextures[CardScene::kBannerSlot] = banner;
    // Lit banner at full strength, as after any earlier frame of the scene.
    glEnable(GL_COLOR_MATERIAL);
    glNormal3f(0, 0, 1);
    // 20.75 and 20.874 show band 2; 20.875 band 3; 21.0 band 0.
    for (const auto& [t, band] : std::vector<std::pair<float, int>>{{20.75f, 2}, {20.874f, 2}, {20.875f, 3}, {21.0f, 0}}) {
        glDisable(GL_BLEND);
        drawFrame(t);
        glDisable(GL_BLEND);
        drawFrame(t);
        EXPECT_EQ(gl.pixel(kBannerX, 500).r, 40 * (band + 1)) << "at " << t;
    }
}

// ---- Loading ----

struct PictureFile {
    std::string path;
    int slot;  // -1 for the background, else the cardTextures entry
    unsigned char red;
};

const std::vector<PictureFile> kPictures = {
    {show::kCardBackdrop, -1, 10}, {show::cardFile(0), 0, 20}, {show::cardFile(1), 1, 30},
    {show::cardFile(2), 2, 40},    {show::cardFile(3), 3, 50}, {show::cardFile(4), 4, 60},
    {show::cardFile(5), 5, 70},    {show::cardFile(6), 6, 80}, {show::cardFile(7), 7, 90},
    {show::cardFile(8), 8, 100},   {show::kCardBanner, 9, 110},
};

GLuint textureOf(const CardScene& scene, int slot) {
    return slot < 0 ? scene.background->texture : scene.cardTextures[static_cast<size_t>(slot)];
}

struct LoadCase {
    const char* name;
    std::string damaged;          // empty: every file is good
    bool missing;                 // else present but not a picture
    std::vector<std::string> texts;
};

void PrintTo(const LoadCase& row, std::ostream* out) { *out << row.name; }

class CardSceneLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(CardSceneLoad, LoadsElevenPicturesInEveryContextAndReportsEachFailure) {
    const LoadCase& row = GetParam();
    ScratchFolder folder;
    for (const PictureFile& picture : kPictures) {
        folder.writeBmp(picture.path, picture.red, 5, 7);
    }
    if (!row.damaged.empty() && row.missing) {
        folder.remove(row.damaged);
    } else if (!row.damaged.empty()) {
        folder.writeFile(row.damaged, "BM broken");
    }
    MessageLog messages;
    GlWindow gl;
    Application& app = gl.application();
    CardScene scene(show::kScenes[2].start, show::kScenes[2].duration);

    // Twice: in the first context and again in a new one, as after a full-screen toggle.
    for (int context = 0; context < 2; ++context) {
        if (context == 1) {
            app.destroyWindow();
            ASSERT_TRUE(app.createWindow(app.title.c_str(), app.width, app.height, app.colorBits, false));
            // Names taken in the new context before the scene loads.
            flatTexture(1, 1, 1);
            flatTexture(2, 2, 2);
        }
        messages.clear();
        scene.load();

        std::vector<std::string> texts;
        for (const ShownMessage& message : messages.shown()) {
            // The loader's own message is named by its caption; the scene's by its text.
            if (message.caption == "Error") {
                texts.push_back("Error");
                continue;
            }
            texts.push_back(message.text);
            EXPECT_EQ(message.caption, show::kPictureCaption);
            EXPECT_EQ(message.type, static_cast<UINT>(MB_OK));
        }
        EXPECT_EQ(texts, row.texts) << "context " << context;
        for (const PictureFile& picture : kPictures) {
            const GLuint name = textureOf(scene, picture.slot);
            if (row.damaged == picture.path) {
                EXPECT_EQ(name, 0u) << picture.path << ", context " << context;
                continue;
            }
            ASSERT_TRUE(glIsTexture(name)) << picture.path << ", context " << context;
            EXPECT_EQ(firstTexel(name), (std::array<int, 3>{picture.red, 5, 7})) << picture.path;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, CardSceneLoad,
    ::testing::Values(LoadCase{"AllPresent", "", false, {}},
                      LoadCase{"CardFourMissing", show::cardFile(4), true, {show::kMissingPicture}},
                      LoadCase{"BackgroundMissing", show::kCardBackdrop, true, {show::kMissingPicture}},
                      LoadCase{"BackgroundBroken", show::kCardBackdrop, false, {"Error", show::kBackdropLoadFailure}},
                      LoadCase{"CardZeroBroken", show::cardFile(0), false, {"Error", show::kImageLoadFailure}},
                      LoadCase{"BannerBroken", show::kCardBanner, false, {"Error", show::kImageLoadFailure}}),
    [](const ::testing::TestParamInfo<LoadCase>& row) { return std::string(row.param.name); });

}  // namespace
