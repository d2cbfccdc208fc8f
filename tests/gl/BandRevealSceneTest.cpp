// The opening scene: bands of the picture uncovered from the top at fixed moments.
#include "show/ShowFacts.h"
#include "gl/SceneFixtures.h"
#include "scenes/BandRevealScene.h"
#include "support/GlWindow.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// 32 one-texel stripes, each a different colour and none of them black, so that a missing,
// shifted or stretched band shows in the pixels.
constexpr int kStripes = 32;

// Every channel stays between 40 and 230, so no stripe is black. Red differs for each stripe, for
// example stripe 0 is (40, 230, 40) and stripe 31 is (226, 44, 190), since 7 * 31 = 217 and 217 %
// 32 = 25.
Rgb stripeColour(int stripe) { return {40 + 6 * stripe, 230 - 6 * stripe, 40 + (7 * stripe) % 32 * 6}; }

GLuint makeStripes() {
    // An 8-texel-wide picture whose texel row y takes stripe y's colour.
    return makeTexture(8, kStripes, [](int, int y) { return stripeColour(y); });
}

Rgb pixelOf(const std::vector<uint8_t>& pixels, int x, int y) {
    // Expects tightly packed RGB with kWidth pixels per row, as gl.readPixels returns them here.
    const size_t at = (static_cast<size_t>(y) * GlWindow::kWidth + x) * 3;
    return {pixels[at], pixels[at + 1], pixels[at + 2]};
}

bool near(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class BandRevealTest : public ::testing::Test {
protected:
    MessageLog messages;
    GlWindow gl{true};
};

struct BandCase {
    const char* name;
    float start;
    float seconds;
    int bands;
};

void PrintTo(const BandCase& row, std::ostream* out) { *out << row.name; }

class BandRevealBands : public ::testing::TestWithParam<BandCase> {
protected:
    MessageLog messages;
    GlWindow gl{true};
};

TEST_P(BandRevealBands, ShowsTheTopBandsOfThePictureInPlace) {
    const BandCase& row = GetParam();
    BandRevealScene scene(row.start, show::kScenes[0].duration);
    scene.texture = makeStripes();

    // The whole picture, against which every band is compared.
    beginTimelineFrame();
    // Two seconds in is past the last band at 1.64, so all five bands show and the whole picture
    // is readable.
    scene.draw(row.start + 2.0f);
    const std::vector<uint8_t> whole = gl.readPixels();
    ASSERT_EQ(scene.bandCount, 5);
    // Top of the window is the top of the picture; each stripe sits at its own height.
    for (int stripe = 0; stripe < kStripes; ++stripe) {
        // The window row at the centre of the stripe. With a 600-row window, stripe 0 maps to
        // round(0.5 * 600 / 32 - 0.5) = round(8.875) = 9.
        const int y = static_cast<int>(std::lround((stripe + 0.5) * GlWindow::kHeight / kStripes - 0.5));
        EXPECT_TRUE(near(pixelOf(whole, 400, y), stripeColour(stripe), 3))
            << "stripe " << stripe << " at row " << y << ": " << pixelOf(whole, 400, y);
    }

    beginTimelineFrame();
    scene.draw(row.seconds);
    const std::vector<uint8_t> frame = gl.readPixels();
    EXPECT_EQ(scene.bandCount, row.bands);

    // Rows are counted from the bottom: the top `bands` fifths show the picture.
    const int firstShown = GlWindow::kHeight - row.bands * GlWindow::kHeight / 5;
    int wrongRows = 0;
    for (int y = 0; y < GlWindow::kHeight; ++y) {
        bool rowRight = true;
        // Sampling every seventh column is enough to catch a band that is missing, shifted or
        // stretched.
        for (int x = 0; x < GlWindow::kWidth; x += 7) {
            const Rgb got = pixelOf(frame, x, y);
            // Hidden rows must be exactly black. Shown rows only need to be within 2 of the whole
            // picture, because the GL may round slightly differently between draws.
            rowRight = rowRight && (y < firstShown ? got == Rgb{0, 0, 0} : near(got, pixelOf(whole, x, y), 2));
        }
        // Only the first five wrong rows are reported, so a wholly wrong frame does not flood the
        // log.
        if (!rowRight && ++wrongRows <= 5) {
            ADD_FAILURE() << "row " << y << " (picture from row " << firstShown << ") shows "
                          << pixelOf(frame, 400, y) << ", the whole picture there is " << pixelOf(whole, 400, y);
        }
    }
    EXPECT_EQ(wrongRows, 0);
}

// The bands appear at 0.37, 0.555, 1.111, 1.295 and 1.64 seconds. nextafter towards 0 gives the
// largest float below a boundary, which proves each boundary is inclusive. The shifted rows start
// at 100, so 100.25 is 0.25 s in (no band yet) and 100.75 is 0.75 s in (two bands).
INSTANTIATE_TEST_SUITE_P(
    ElapsedTimes, BandRevealBands,
    ::testing::Values(BandCase{"AtTheStart", 0.0f, 0.0f, 0},
                      BandCase{"JustBeforeTheFirstBand", 0.0f, std::nextafter(0.37f, 0.0f), 0},
                      BandCase{"FirstBandExactly", 0.0f, 0.37f, 1},
                      BandCase{"BetweenFirstAndSecond", 0.0f, 0.45f, 1},
                      BandCase{"SecondBandExactly", 0.0f, 0.555f, 2},
                      BandCase{"BetweenSecondAndThird", 0.0f, 0.8f, 2},
                      BandCase{"ThirdBandExactly", 0.0f, 1.111f, 3},
                      BandCase{"BetweenThirdAndFourth", 0.0f, 1.2f, 3},
                      BandCase{"FourthBandExactly", 0.0f, 1.295f, 4},
                      BandCase{"JustBeforeTheLastBand", 0.0f, std::nextafter(1.64f, 0.0f), 4},
                      BandCase{"LastBandExactly", 0.0f, 1.64f, 5},
                      BandCase{"AfterTheLastBand", 0.0f, 2.9f, 5},
                      // Times count from the scene's start as the timeline shifted it.
                      BandCase{"ShiftedBeforeTheFirstBand", 100.0f, 100.25f, 0},
                      BandCase{"ShiftedBetweenSecondAndThird", 100.0f, 100.75f, 2}),
    [](const ::testing::TestParamInfo<BandCase>& param) { return std::string(param.param.name); });

TEST_F(BandRevealTest, LeavesTexturingOnLightingOffWhiteAndTheOrthographicProjection) {
    BandRevealScene scene(show::kScenes[0].start, show::kScenes[0].duration);
    scene.texture = makeStripes();
    beginTimelineFrame();
    GLdouble before[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, before);
    // Unbinding first means the check below shows the draw binds its own texture.
    glBindTexture(GL_TEXTURE_2D, 0);

    scene.draw(1.0f);

    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), scene.texture);
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0], 1.0f);
    EXPECT_EQ(colour[1], 1.0f);
    EXPECT_EQ(colour[2], 1.0f);
    EXPECT_EQ(colour[3], 1.0f);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    // The timeline's modelview comes back; the projection stays orthographic.
    GLdouble after[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, after);
    for (int i = 0; i < 16; ++i) {
        EXPECT_DOUBLE_EQ(after[i], before[i]) << i;
    }
    GLdouble projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    // glOrtho(-1, 1, -1, 1, 1, 2)
    const GLdouble ortho[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -2, 0, 0, 0, -3, 1};
    for (int i = 0; i < 16; ++i) {
        EXPECT_DOUBLE_EQ(projection[i], ortho[i]) << i;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(BandRevealTest, MissingPictureIsReportedAndNothingIsShown) {
    BandRevealScene scene(show::kScenes[0].start, show::kScenes[0].duration);
    // A picture in this context under the name a previous context may have left behind.
    scene.texture = makeStripes();
    messages.clear();
    {
        // The scope limits the empty folder to the load, so the picture file is missing only for
        // that call.
        InEmptyFolder empty;
        scene.load();
    }
    // Exactly one message is expected, with this text, caption and button type.
    EXPECT_EQ(messages.shown(), (std::vector<ShownMessage>{{show::kMissingPicture, show::kPictureCaption, MB_OK}}));
    EXPECT_EQ(scene.texture, 0u);

    beginTimelineFrame();
    scene.draw(2.0f);
    const std::vector<uint8_t> frame = gl.readPixels();
    // Every pixel is compared with the bottom-left one: a uniform frame means nothing textured was
    // drawn.
    const Rgb first = pixelOf(frame, 0, 0);
    int differing = 0;
    for (int y = 0; y < GlWindow::kHeight; ++y) {
        for (int x = 0; x < GlWindow::kWidth; ++x) {
            differing += pixelOf(frame, x, y) == first ? 0 : 1;
        }
    }
    EXPECT_EQ(differing, 0) << "a picture shows without a texture";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
