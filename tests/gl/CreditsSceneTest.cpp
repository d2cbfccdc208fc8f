// The last scene: two rippling grids of additive quads under the greetings, then the credits.
#include "app/Application.h"
#include "show/ShowFacts.h"
#include "gl/SceneFixtures.h"
#include "scenes/CreditsScene.h"
#include "support/GlWindow.h"
#include "support/MessageLog.h"
#include "timeline/Timeline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

namespace {

constexpr float kStart = show::kScenes[4].start;
constexpr float kDuration = show::kScenes[4].duration;

// Red stays 0 in every cell: the grids add most of their colour in red, so green and blue
// keep the overlay's share clear of saturation.
const std::array<Rgb, 4> kGreetCells = {Rgb{0, 200, 0}, Rgb{0, 0, 200}, Rgb{0, 200, 200}, Rgb{0, 80, 40}};
const std::array<Rgb, 4> kCreditCells = {Rgb{0, 40, 80}, Rgb{0, 160, 0}, Rgb{0, 0, 160}, Rgb{0, 120, 120}};
const std::array<Rgb, 4> kBlackCells = {};

// Within one step of each channel: the GL may round a half either way.
bool near(const Rgb& a, const Rgb& b) {
    return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1;
}

bool isEnabled(GLenum capability) { return glIsEnabled(capability) == GL_TRUE; }

bool depthWritesOn() {
    GLboolean mask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    return mask == GL_TRUE;
}

GLuint boundTexture() {
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    return static_cast<GLuint>(bound);
}

// As the timeline makes the scene current: in a frame it has already cleared, while depth
// writes are still on. With depth writes off, no later clear touches the depth buffer.
void enterAsTheTimelineDoes(CreditsScene& scene) {
    beginTimelineFrame();
    scene.enter();
}

class CreditsTest : public ::testing::Test {
protected:
    MessageLog messages;
    GlWindow gl{true};
};

struct OverlayCase {
    const char* name;
    float start;
    float duration;
    float seconds;
    bool credits;  // else greetings
    int cell;
};

void PrintTo(const OverlayCase& row, std::ostream* out) { *out << row.name; }

class CreditsOverlay : public ::testing::TestWithParam<OverlayCase> {
protected:
    MessageLog messages;
    GlWindow gl{true};
};

// The midpoint as the scene computes it, in double: start + 0.5 duration.
double midpoint(float start, float duration) { return static_cast<double>(start) + 0.5 * static_cast<double>(duration); }

float lastFloatBefore(double value) {
    float f = static_cast<float>(value);
    while (static_cast<double>(f) >= value) {
        f = std::nextafter(f, 0.0f);
    }
    return f;
}

float firstFloatFrom(double value) {
    float f = static_cast<float>(value);
    while (static_cast<double>(f) < value) {
        f = std::nextafter(f, 1e9f);
    }
    return f;
}

TEST_P(CreditsOverlay, AddsHalfOfTheCellOfTheBoundPicture) {
    const OverlayCase& row = GetParam();
    CreditsScene scene(row.start, row.duration);
    enterAsTheTimelineDoes(scene);
    const GLuint greets = makeAtlas(kGreetCells);
    const GLuint credits = makeAtlas(kCreditCells);
    const GLuint black = makeAtlas(kBlackCells);

    // The same frame once with black atlases and once with the real ones: what the
    // overlay adds is the difference, whatever the grids left below it.
    scene.greetsTexture = black;
    scene.creditsTexture = black;
    beginTimelineFrame();
    scene.draw(row.seconds);
    const std::vector<uint8_t> grids = gl.readPixels();

    scene.greetsTexture = greets;
    scene.creditsTexture = credits;
    beginTimelineFrame();
    scene.draw(row.seconds);
    const std::vector<uint8_t> frame = gl.readPixels();
    EXPECT_EQ(boundTexture(), row.credits ? credits : greets);

    EXPECT_GT(grids[(300 * GlWindow::kWidth + 400) * 3], 0) << "no grid below the overlay";
    const Rgb cell = (row.credits ? kCreditCells : kGreetCells)[row.cell];
    const Rgb added{cell.r / 2, cell.g / 2, cell.b / 2};
    // The middle of every quarter of the window, and its centre.
    const int points[][2] = {{200, 150}, {600, 150}, {200, 450}, {600, 450}, {400, 300}};
    for (const auto& point : points) {
        const size_t at = (static_cast<size_t>(point[1]) * GlWindow::kWidth + point[0]) * 3;
        const Rgb below{grids[at], grids[at + 1], grids[at + 2]};
        ASSERT_LE(below.g + added.g, 255) << "grids too bright to see the overlay";
        ASSERT_LE(below.b + added.b, 255) << "grids too bright to see the overlay";
        const Rgb got{frame[at] - below.r, frame[at + 1] - below.g, frame[at + 2] - below.b};
        EXPECT_NEAR(got.r, added.r, 2) << point[0] << "," << point[1];
        EXPECT_NEAR(got.g, added.g, 2) << point[0] << "," << point[1];
        EXPECT_NEAR(got.b, added.b, 2) << point[0] << "," << point[1];
    }
}

INSTANTIATE_TEST_SUITE_P(
    FramesAndHalves, CreditsOverlay,
    ::testing::Values(
        // frame = t * 32, truncated: 50.5 s is frame 1616, a multiple of 4.
        OverlayCase{"GreetingsLowerLeft", kStart, kDuration, 1616.5f / 32, false, 0},
        OverlayCase{"GreetingsLowerRight", kStart, kDuration, 1617.5f / 32, false, 1},
        OverlayCase{"GreetingsUpperLeft", kStart, kDuration, 1618.5f / 32, false, 2},
        OverlayCase{"GreetingsUpperRight", kStart, kDuration, 1619.5f / 32, false, 3},
        OverlayCase{"GreetingsFrame4IsLowerLeftAgain", kStart, kDuration, 1620.5f / 32, false, 0},
        OverlayCase{"CreditsLowerLeft", kStart, kDuration, 1808.5f / 32, true, 0},
        OverlayCase{"CreditsLowerRight", kStart, kDuration, 1809.5f / 32, true, 1},
        OverlayCase{"CreditsUpperLeft", kStart, kDuration, 1810.5f / 32, true, 2},
        OverlayCase{"CreditsUpperRight", kStart, kDuration, 1811.5f / 32, true, 3},
        // 56.279 s is frame 1800.
        OverlayCase{"LastMomentBeforeTheMidpoint", kStart, kDuration, lastFloatBefore(midpoint(kStart, kDuration)),
                    false, 0},
        OverlayCase{"FirstMomentFromTheMidpoint", kStart, kDuration, firstFloatFrom(midpoint(kStart, kDuration)),
                    true, 0},
        // A schedule whose midpoint is a float: exactly at it the credits show.
        OverlayCase{"JustBeforeAnExactMidpoint", 2.0f, 4.0f, std::nextafter(4.0f, 0.0f), false, 3},
        OverlayCase{"ExactlyAtTheMidpoint", 2.0f, 4.0f, 4.0f, true, 0}),
    [](const ::testing::TestParamInfo<OverlayCase>& param) { return std::string(param.param.name); });

TEST_F(CreditsTest, EnterTurnsDepthWritesAndLightingOffAndBlendingOn) {
    CreditsScene scene(kStart, kDuration);
    ASSERT_TRUE(depthWritesOn());
    ASSERT_TRUE(isEnabled(GL_LIGHTING));
    ASSERT_FALSE(isEnabled(GL_BLEND));

    scene.enter();

    EXPECT_FALSE(depthWritesOn());
    EXPECT_FALSE(isEnabled(GL_LIGHTING));
    EXPECT_TRUE(isEnabled(GL_BLEND));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(CreditsTest, DrawLeavesTheStateItsOverlayNeeds) {
    CreditsScene scene(kStart, kDuration);
    scene.greetsTexture = makeAtlas(kGreetCells);
    enterAsTheTimelineDoes(scene);
    beginTimelineFrame();
    GLdouble before[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, before);

    scene.draw(kStart + 1.0f);

    EXPECT_FALSE(isEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(isEnabled(GL_COLOR_MATERIAL));
    EXPECT_FALSE(isEnabled(GL_LIGHTING));
    EXPECT_TRUE(isEnabled(GL_BLEND));
    EXPECT_TRUE(isEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(depthWritesOn());
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0], 1.0f);
    EXPECT_EQ(colour[1], 1.0f);
    EXPECT_EQ(colour[2], 1.0f);
    EXPECT_EQ(colour[3], 0.5f);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    GLdouble after[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, after);
    GLdouble projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    const GLdouble ortho[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -2, 0, 0, 0, -3, 1};
    for (int i = 0; i < 16; ++i) {
        EXPECT_DOUBLE_EQ(after[i], before[i]) << i;
        EXPECT_DOUBLE_EQ(projection[i], ortho[i]) << i;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

struct Corner {
    double x, y, z;
};

void expectCorner(const FeedbackVertex& got, const Corner& want, const std::string& where) {
    constexpr double kTolerance = 5e-4;
    EXPECT_NEAR(got.x, want.x, kTolerance) << where;
    EXPECT_NEAR(got.y, want.y, kTolerance) << where;
    EXPECT_NEAR(got.z, want.z, kTolerance) << where;
}

// The GL splits each quad into triangles (0, 1, 3) and (1, 2, 3) or passes it whole; either
// way the four corners come back in order.
std::vector<std::array<FeedbackVertex, 4>> quadsOf(const std::vector<FeedbackPrimitive>& primitives, size_t count) {
    std::vector<std::array<FeedbackVertex, 4>> quads;
    size_t at = 0;
    while (quads.size() < count && at < primitives.size()) {
        const FeedbackPrimitive& first = primitives[at];
        if (first.vertices.size() == 4) {
            quads.push_back({first.vertices[0], first.vertices[1], first.vertices[2], first.vertices[3]});
            at += 1;
        } else if (first.vertices.size() == 3 && at + 1 < primitives.size()) {
            const FeedbackPrimitive& second = primitives[at + 1];
            quads.push_back({first.vertices[0], first.vertices[1], second.vertices[1], first.vertices[2]});
            at += 2;
        } else {
            ADD_FAILURE() << "primitive " << at << " is no part of a quad";
            break;
        }
    }
    return quads;
}

TEST_F(CreditsTest, GridsHave440QuadsAtTheirRunningDepthsAndSizes) {
    CreditsScene scene(kStart, kDuration);
    enterAsTheTimelineDoes(scene);
    const float t = 53.7f;
    const double extent = 32;
    const auto primitives = captureFeedback(extent, [&] {
        setFeedbackProjection(extent);
        scene.draw(t);
    });
    const auto quads = quadsOf(primitives, 441);
    // Worked out in double throughout; the scene sums float times, well within the tolerance.
    const double seconds = t;
    ASSERT_EQ(quads.size(), 441u) << "440 grid quads and the overlay";

    // First grid: depth runs on from row to row; after column i it becomes sin(t + i).
    double z = 0;
    for (int i = 0; i <= 10; ++i) {
        for (int j = -10; j <= 9; ++j) {
            const auto& quad = quads[static_cast<size_t>(i * 20 + j + 10)];
            const std::string where = "first grid, column " + std::to_string(i) + ", row " + std::to_string(j);
            expectCorner(quad[0], {i - 6.0, j + 0.0, z}, where);
            expectCorner(quad[1], {i - 6.0, j + 2.0, z}, where);
            expectCorner(quad[2], {i - 4.0, j + 2.0, z}, where);
            expectCorner(quad[3], {i - 4.0, j + 0.0, z}, where);
            EXPECT_NEAR(quad[0].r, 0.7, 1e-6);
            EXPECT_NEAR(quad[0].g, 0.2, 1e-6);
            EXPECT_NEAR(quad[0].b, 0.2, 1e-6);
            EXPECT_NEAR(quad[0].a, 0.1, 1e-6);
            z += std::cos(seconds + j + 10);
        }
        z = std::sin(seconds + i);
    }
    // The named cases: column 0 starts at depth 0, column i at sin(t + i - 1).
    EXPECT_NEAR(quads[0][0].z, 0.0, 5e-4);
    for (int i = 1; i <= 10; ++i) {
        EXPECT_NEAR(quads[static_cast<size_t>(i * 20)][0].z, std::sin(seconds + i - 1), 5e-4) << "column " << i;
    }

    // Second grid: b starts at sin(t + 10) and is carried from one column into the next.
    double b = std::sin(seconds + 10);
    for (int i = 0; i <= 10; ++i) {
        for (int k = -10; k <= 9; ++k) {
            const int m = k + 10;
            const auto& quad = quads[static_cast<size_t>(220 + i * 20 + m)];
            const std::string where = "second grid, column " + std::to_string(i) + ", row " + std::to_string(k);
            expectCorner(quad[0], {(i - 6) - b, k - b, 0}, where);
            expectCorner(quad[1], {(i - 6) - b, (k + 1) + b, 0}, where);
            expectCorner(quad[2], {(i - 4) + b, (k + 1) + b, 0}, where);
            expectCorner(quad[3], {(i - 4) + b, k - b, 0}, where);
            EXPECT_NEAR(quad[0].r, 0.7, 1e-6);
            EXPECT_NEAR(quad[0].g, 0.4, 1e-6);
            EXPECT_NEAR(quad[0].b, 0.5, 1e-6);
            EXPECT_NEAR(quad[0].a, 0.1, 1e-6);
            b = std::cos(seconds + m - i) + std::sin(seconds + i + m);
        }
    }
    // Column 1's first quad uses the b its column 0's last quad left: cos(t + 19) + sin(t + 19).
    const double carried = std::cos(seconds + 19) + std::sin(seconds + 19);
    EXPECT_NEAR(quads[240][0].x, -5.0 - carried, 5e-4);
    EXPECT_NEAR(quads[240][0].y, -10.0 - carried, 5e-4);
}

// Counts the pixels of the frame whose colour passes `test`.
int countPixels(const std::vector<uint8_t>& frame, const std::function<bool(const Rgb&)>& test) {
    int count = 0;
    for (size_t at = 0; at < frame.size(); at += 3) {
        count += test(Rgb{frame[at], frame[at + 1], frame[at + 2]}) ? 1 : 0;
    }
    return count;
}

TEST_F(CreditsTest, TheGridsShowThroughTheShowAfterTheTreeScene) {
    Timeline& timeline = *gl.application().timeline;
    auto& scene = static_cast<CreditsScene&>(*timeline.scenes[4]);
    scene.greetsTexture = makeAtlas(kBlackCells);
    scene.creditsTexture = scene.greetsTexture;
    // The tree's overlay lies on the near plane and writes depth there over the whole window.
    timeline.current = 3;
    timeline.draw(50.0f);

    for (float t : {50.5f, 51.0f, 61.0f}) {
        SCOPED_TRACE(t);
        timeline.draw(t);
        EXPECT_EQ(timeline.current, 4);
        // Faint red and pink: red grows fastest as the quads add up.
        const int reddish = countPixels(gl.readPixels(), [](const Rgb& c) { return c.r > 0 && c.r >= c.g && c.r >= c.b; });
        EXPECT_GT(reddish, GlWindow::kWidth * GlWindow::kHeight / 2);
    }
}

TEST_F(CreditsTest, AfterANewContextTheGridsAreOpaqueAndWriteDepth) {
    Application& app = gl.application();
    Timeline& timeline = *app.timeline;
    auto& scene = static_cast<CreditsScene&>(*timeline.scenes[4]);
    const std::array<Rgb, 4> cells = {Rgb{0, 0, 255}, Rgb{0, 0, 255}, Rgb{0, 0, 255}, Rgb{0, 0, 255}};
    const float t = 52.0f;
    timeline.current = 3;
    timeline.draw(t);
    ASSERT_EQ(timeline.current, 4);
    ASSERT_FALSE(depthWritesOn());

    // F1: the window and its context are made again and every scene loads; enter does not run.
    app.destroyWindow();
    ASSERT_TRUE(app.createWindow(app.title.c_str(), app.width, app.height, app.colorBits, false));
    app.initGl();
    scene.greetsTexture = makeAtlas(cells);
    EXPECT_FALSE(isEnabled(GL_BLEND));
    EXPECT_TRUE(depthWritesOn());
    EXPECT_TRUE(isEnabled(GL_LIGHTING));

    // The overlay on the near plane would cover everything; with the depth range reversed it
    // lies behind whatever the grids wrote depth for, and the grids' own colours show.
    glDepthRange(1, 0);
    timeline.draw(t);
    EXPECT_EQ(timeline.current, 4);
    const std::vector<uint8_t> firstFrame = gl.readPixels();
    EXPECT_FALSE(isEnabled(GL_BLEND));
    EXPECT_TRUE(depthWritesOn());
    EXPECT_FALSE(isEnabled(GL_LIGHTING)) << "the overlay turns lighting off";

    timeline.draw(t);
    const std::vector<uint8_t> secondFrame = gl.readPixels();

    const Rgb red{channel(0.7), channel(0.2), channel(0.2)};
    const Rgb pink{channel(0.7), channel(0.4), channel(0.5)};
    const Rgb overlay{0, 0, 255};
    std::set<std::array<int, 3>> firstColours;
    int gridPixels = 0;
    int strayPixels = 0;
    for (size_t at = 0; at < secondFrame.size(); at += 3) {
        const Rgb got{secondFrame[at], secondFrame[at + 1], secondFrame[at + 2]};
        if (near(got, red) || near(got, pink)) {
            ++gridPixels;
            // The first frame's grids were lit (grey); the overlay is no colour of theirs.
            const Rgb lit{firstFrame[at], firstFrame[at + 1], firstFrame[at + 2]};
            EXPECT_TRUE(lit.r == lit.g && lit.g == lit.b && lit.r > 0) << lit;
        } else if (!(got == overlay)) {
            if (++strayPixels <= 5) {
                ADD_FAILURE() << "pixel " << at / 3 << " is " << got << ", neither an opaque grid nor the overlay";
            }
        }
    }
    EXPECT_EQ(strayPixels, 0);
    EXPECT_GT(gridPixels, GlWindow::kWidth * GlWindow::kHeight / 2) << "the grids cover most of the window";
}

}  // namespace
