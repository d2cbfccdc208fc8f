// The branching tree: segment counts and shape, read back in feedback mode, its timing and
// its overlay.
#include "show/ShowFacts.h"
#include "gl/SceneFixtures.h"
#include "scenes/TreeScene.h"
#include "support/GlWindow.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Scene 3 of the show's schedule gives this tree its start and duration.
constexpr float kStart = show::kScenes[3].start;
constexpr float kDuration = show::kScenes[3].duration;
constexpr float kHalfPi = 1.5707964f;
// Wide enough for the tallest tree, spinning and swinging.
constexpr double kExtent = 64;
// Positions read back through feedback are compared within this distance.
constexpr double kTolerance = 1e-3;

bool isEnabled(GLenum capability) { return glIsEnabled(capability) == GL_TRUE; }

// Colours from feedback come back as doubles, so each channel is compared within 1e-6 and not
// exactly.
bool hasColour(const FeedbackVertex& v, double r, double g, double b) {
    return std::abs(v.r - r) < 1e-6 && std::abs(v.g - g) < 1e-6 && std::abs(v.b - b) < 1e-6;
}

// A segment is classed by the colour of its first vertex. Leaf marks are green and branches are
// brown.
bool isLeafMark(const FeedbackPrimitive& p) { return hasColour(p.vertices[0], 0.1, 0.5, 0.2); }
bool isBranch(const FeedbackPrimitive& p) { return hasColour(p.vertices[0], 0.5, 0.4, 0.2); }

// Only line primitives are kept, which drops the overlay's polygons that feedback also records.
std::vector<FeedbackPrimitive> linesOf(const std::vector<FeedbackPrimitive>& primitives) {
    std::vector<FeedbackPrimitive> lines;
    std::copy_if(primitives.begin(), primitives.end(), std::back_inserter(lines),
                 [](const FeedbackPrimitive& p) { return p.line; });
    return lines;
}

// The tree read back from its segments. Depth first with two children per branch, the
// order of branches and leaf marks alone fixes the tree; each child must also start where
// its parent ends.
struct TreeShape {
    int branches = 0;
    int leaves = 0;
    // Starting this very high lets the first leaf mark found set it through std::min.
    int shallowest = 1 << 30;
    int deepest = 0;
    // Sized to the number of lines by readTree, so readBranch can store an entry for every index.
    std::vector<size_t> subtreeEnd;  // per segment, one past the last segment above it
    bool wellFormed = true;
};

// Reads the subtree that starts at `at` and returns the index just past it. A leaf mark takes one
// segment. A branch takes itself and then two child subtrees, each of which must start at the
// branch's far end. For example, [branch, leaf, leaf] gives subtreeEnd {3, 2, 3}, one branch, two
// leaves and depth 1.
size_t readBranch(const std::vector<FeedbackPrimitive>& lines, size_t at, int depth, const FeedbackVertex* parentEnd,
                  TreeShape& shape) {
    // Running out of segments partway through a branch means a child is missing.
    if (at >= lines.size()) {
        ADD_FAILURE() << "the tree ends inside a branch";
        shape.wellFormed = false;
        return at;
    }
    const FeedbackPrimitive& line = lines[at];
    // Only the root has no parent end to match.
    if (parentEnd) {
        const FeedbackVertex& from = line.vertices[0];
        if (std::abs(from.x - parentEnd->x) > kTolerance || std::abs(from.y - parentEnd->y) > kTolerance ||
            std::abs(from.z - parentEnd->z) > kTolerance) {
            ADD_FAILURE() << "segment " << at << " does not start where its parent ends";
            shape.wellFormed = false;
        }
    }
    size_t next = at + 1;
    if (isLeafMark(line)) {
        ++shape.leaves;
        shape.shallowest = std::min(shape.shallowest, depth);
        shape.deepest = std::max(shape.deepest, depth);
    } else if (isBranch(line)) {
        ++shape.branches;
        next = readBranch(lines, next, depth + 1, &line.vertices[1], shape);
        next = readBranch(lines, next, depth + 1, &line.vertices[1], shape);
    } else {
        ADD_FAILURE() << "segment " << at << " has neither colour";
        shape.wellFormed = false;
    }
    shape.subtreeEnd[at] = next;
    return next;
}

// An empty list is malformed. Segments left after the root's subtree fail the test, because the
// whole list must form one tree.
TreeShape readTree(const std::vector<FeedbackPrimitive>& lines) {
    TreeShape shape;
    shape.subtreeEnd.resize(lines.size());
    if (lines.empty()) {
        shape.wellFormed = false;
        return shape;
    }
    const size_t end = readBranch(lines, 0, 0, nullptr, shape);
    EXPECT_EQ(end, lines.size()) << "segments left over after the tree";
    return shape;
}

std::vector<FeedbackPrimitive> drawRootBranch(const TreeScene& scene, float ratio) {
    // With lighting off, feedback records the colours as drawn, which isLeafMark and isBranch
    // depend on.
    glDisable(GL_LIGHTING);
    return linesOf(captureFeedback(kExtent, [&] {
        setFeedbackProjection(kExtent);
        // The root starts at (0, -6, 0) and points up, with length 3 and width 128. The spread and
        // twist angles are both pi / 2.
        scene.drawBranch(Vec3(0, -6, 0), Vec3(0, 1, 0), Vec3(0, 0, 1), kHalfPi, kHalfPi, ratio, 3, 128);
    }));
}

class TreeTest : public ::testing::Test {
protected:
    MessageLog messages;
    GlWindow gl{true};
    TreeScene scene{kStart, kDuration};
};

// The shallowest leaf mark sits where the thinner child, shrinking by min(r, 1 - r) at each
// level, first reaches half a pixel; the deepest where the thicker one does.
struct CountCase {
    float ratio;
    int branches;
    int leaves;
    int shallowest;
    int deepest;
};

TEST_F(TreeTest, SegmentCountsAndDepthsFollowTheRatio) {
    // A ratio r and its mirror 1 - r give the same counts and depths, so the rows come in pairs.
    const CountCase cases[] = {
        {0.5f, 255, 256, 8, 8},      {0.4f, 376, 377, 7, 11},     {0.6f, 376, 377, 7, 11},
        {0.25f, 430, 431, 4, 20},    {0.75f, 430, 431, 4, 20},    {0.275f, 475, 476, 5, 18},
        {0.725f, 475, 476, 5, 18},
    };
    for (const CountCase& row : cases) {
        SCOPED_TRACE("ratio " + std::to_string(row.ratio));
        const TreeShape shape = readTree(drawRootBranch(scene, row.ratio));
        EXPECT_TRUE(shape.wellFormed);
        EXPECT_EQ(shape.branches, row.branches);
        EXPECT_EQ(shape.leaves, row.leaves);
        EXPECT_EQ(shape.deepest, row.deepest);
        EXPECT_EQ(shape.shallowest, row.shallowest);
    }
}

TEST_F(TreeTest, MostSegmentsComeNearRatios027And073) {
    int most = 0;
    int mostLeaves = 0;
    int deepest = 0;
    std::vector<float> ratiosWithMost;
    for (int step = 0; step <= 100; ++step) {
        // The ratio is worked out from the step number in double each time, so the 101 values from
        // 0.25 to 0.75 do not build up rounding error.
        const auto ratio = static_cast<float>(0.25 + 0.005 * step);
        const TreeShape shape = readTree(drawRootBranch(scene, ratio));
        ASSERT_TRUE(shape.wellFormed) << ratio;
        deepest = std::max(deepest, shape.deepest);
        // A new highest count clears the list, and every ratio that equals the highest count is
        // appended, the first one included.
        if (shape.branches > most) {
            most = shape.branches;
            mostLeaves = shape.leaves;
            ratiosWithMost.clear();
        }
        if (shape.branches == most) {
            ratiosWithMost.push_back(ratio);
        }
    }
    EXPECT_EQ(most, 475);
    EXPECT_EQ(mostLeaves, 476);
    EXPECT_EQ(deepest, 20);
    ASSERT_FALSE(ratiosWithMost.empty());
    for (float ratio : ratiosWithMost) {
        // Every ratio that reaches the highest count lies within about two steps of 0.27 or 0.73.
        EXPECT_TRUE(std::abs(ratio - 0.27f) <= 0.0101f || std::abs(ratio - 0.73f) <= 0.0101f) << ratio;
    }
}

void expectPoint(const FeedbackVertex& got, double x, double y, double z, const char* what) {
    EXPECT_NEAR(got.x, x, kTolerance) << what;
    EXPECT_NEAR(got.y, y, kTolerance) << what;
    EXPECT_NEAR(got.z, z, kTolerance) << what;
}

TEST_F(TreeTest, PhaseZeroTrunkAndFirstChildren) {
    // 100 t is a whole number of turns, so the spin leaves x and y as they are; the swing
    // moves everything along z by 4 cos(4 t).
    const float t = 39.6f;
    // 100 * 39.6 degrees is 3960, which is 11 whole turns, so only the swing along z is left to
    // predict.
    const double swing = 4 * std::cos(4.0 * t);
    const auto lines = linesOf(captureFeedback(kExtent, [&] {
        setFeedbackProjection(kExtent);
        scene.draw(t);
    }));
    ASSERT_EQ(scene.phaseAt(t), 0);
    const TreeShape shape = readTree(lines);
    ASSERT_TRUE(shape.wellFormed);
    // 753 is 376 branches plus 377 leaf marks, the same counts as the ratio 0.4 row.
    ASSERT_EQ(lines.size(), 753u);

    expectPoint(lines[0].vertices[0], 0, -6, swing, "trunk foot");
    expectPoint(lines[0].vertices[1], 0, -3, swing, "trunk top");

    // This converts degrees to radians.
    const double degrees = M_PI / 180;
    const FeedbackPrimitive& first = lines[1];
    expectPoint(first.vertices[0], 0, -3, swing, "first child foot");
    expectPoint(first.vertices[1], 2.1 * std::sin(54 * degrees), -3 + 2.1 * std::cos(54 * degrees), swing,
                "first child: length 2.1, 54 degrees towards +x");
    // The second child follows everything above the first. Widths show in what grows above
    // a branch: with ratio 0.4, a width of 51.2 carries 144 branches and 145 leaf marks, one
    // of 76.8 carries 231 and 232.
    const size_t second = shape.subtreeEnd[1];
    // The first child's subtree runs from index 1 to second - 1, which holds 289 segments.
    EXPECT_EQ(second - 1, 144u + 145u);
    ASSERT_LT(second, lines.size());
    // subtreeEnd[second] - second counts the segments in the second child's subtree, 463 of them.
    EXPECT_EQ(shape.subtreeEnd[second] - second, 231u + 232u);
    expectPoint(lines[second].vertices[0], 0, -3, swing, "second child foot");
    expectPoint(lines[second].vertices[1], -2.4 * std::sin(36 * degrees), -3 + 2.4 * std::cos(36 * degrees), swing,
                "second child: length 2.4, 36 degrees towards -x");
}

TEST_F(TreeTest, LeafMarksPointUpTheTreeWhereverTheBranchesGo) {
    // Phase 2, with twist and spread wandering: branches go every way.
    const float t = kStart + 16.0f;
    const auto lines = linesOf(captureFeedback(kExtent, [&] {
        setFeedbackProjection(kExtent);
        scene.draw(t);
    }));
    // Phase 2 is the phase in which twist and spread move with time.
    ASSERT_EQ(scene.phaseAt(t), 2);
    const TreeShape shape = readTree(lines);
    EXPECT_TRUE(shape.wellFormed);
    // This holds for any tree in which every branch has exactly two children.
    EXPECT_EQ(shape.leaves, shape.branches + 1);
    int sideways = 0;
    for (const FeedbackPrimitive& line : lines) {
        const FeedbackVertex& from = line.vertices[0];
        const FeedbackVertex& to = line.vertices[1];
        if (isLeafMark(line)) {
            EXPECT_NEAR(to.x - from.x, 0, kTolerance);
            EXPECT_NEAR(to.y - from.y, 0.1, kTolerance);
            EXPECT_NEAR(to.z - from.z, 0, kTolerance);
        } else if (std::abs(to.x - from.x) > 0.01 && std::abs(to.z - from.z) > 0.01) {
            ++sideways;
        }
    }
    EXPECT_GT(sideways, 100) << "the branches should spread in all three directions";
}

struct EdgeCase {
    const char* name;
    float width;
    float ratio;
    std::vector<bool> leafMarks;  // per segment in order: leaf mark, else branch
};

// A width of 0.5 or less draws only a leaf mark. Any width above 0.5 draws a branch with two
// children. Width 1 at ratio 0.5 splits into two children of width 0.5, which are both leaf marks.
TEST_F(TreeTest, WidthHalfIsALeafMarkAndJustAboveIsABranch) {
    const EdgeCase cases[] = {
        {"width 0.5", 0.5f, 0.4f, {true}},
        {"width just above 0.5", std::nextafter(0.5f, 1.0f), 0.4f, {false, true, true}},
        {"width 1 halved", 1.0f, 0.5f, {false, true, true}},
        {"width 0.1", 0.1f, 0.4f, {true}},
    };
    // Lighting is turned off once, before the loop, so the feedback colours are the drawn ones for
    // every case.
    glDisable(GL_LIGHTING);
    for (const EdgeCase& row : cases) {
        SCOPED_TRACE(row.name);
        // Growing sideways: the leaf marks still point along +y.
        const Vec3 foot(1, 2, 3);
        const auto lines = linesOf(captureFeedback(kExtent, [&] {
            setFeedbackProjection(kExtent);
            scene.drawBranch(foot, Vec3(1, 0, 0), Vec3(0, 0, 1), kHalfPi, kHalfPi, row.ratio, 2, row.width);
        }));
        ASSERT_EQ(lines.size(), row.leafMarks.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(isLeafMark(lines[i]), row.leafMarks[i]) << "segment " << i;
            EXPECT_EQ(isBranch(lines[i]), !row.leafMarks[i]) << "segment " << i;
        }
        // A single leaf mark sits at the foot, x = 1. Otherwise the last leaf mark sits at the
        // branch's tip, 2 along +x from the foot at x = 1.
        const double tipX = row.leafMarks[0] ? 1 : 3;  // a branch of length 2 along +x
        expectPoint(lines.back().vertices[0], tipX, 2, 3, "last leaf mark foot");
        expectPoint(lines.back().vertices[1], tipX, 2.1, 3, "last leaf mark top");
        // The drawing must leave the line width at 4.
        GLfloat width = 0;
        glGetFloatv(GL_LINE_WIDTH, &width);
        EXPECT_EQ(width, 4.0f);
    }
}

TEST_F(TreeTest, TreeFirstShowsStrictlyAfter5924Seconds) {
    // Start 0.5 keeps start + 5.924 - start exact.
    TreeScene early(0.5f, kDuration);
    const float atMark = 0.5f + 5.924f;
    // The subtraction must give back exactly 5.924, or the boundary case would test some other
    // time.
    ASSERT_EQ(atMark - 0.5f, 5.924f);
    const struct {
        float seconds;
        size_t segments;
    } cases[] = {{0.5f, 0}, {atMark, 0}, {std::nextafter(atMark, 10.0f), 376 + 377}, {8.0f, 376 + 377}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.seconds);
        const auto primitives = captureFeedback(kExtent, [&] {
            setFeedbackProjection(kExtent);
            early.draw(row.seconds);
        });
        EXPECT_EQ(linesOf(primitives).size(), row.segments);
        // Even a frame with no tree ends on the overlay, so the last primitive must not be a line.
        // An empty capture also fails this check.
        EXPECT_FALSE(primitives.empty() || primitives.back().line) << "the overlay comes last";
    }
}

TEST_F(TreeTest, ShapeByPhaseFollowsTheShowTime) {
    // Start 0.5 keeps start + mark - start exact; the waves take t itself, not t - start.
    TreeScene shifted(0.5f, kDuration);
    // Phase 1 begins exactly 11.848 s after the start and phase 2 exactly 14.810 s after it, and
    // the float just below each mark is still in the earlier phase.
    const float breathing = 0.5f + 11.848f;
    const float wandering = 0.5f + 14.810f;
    ASSERT_EQ(breathing - 0.5f, 11.848f);
    ASSERT_EQ(wandering - 0.5f, 14.810f);
    const struct {
        float seconds;
        int phase;
    } cases[] = {{6.0f, 0}, {std::nextafter(breathing, 0.0f), 0}, {breathing, 1}, {13.5f, 1},
                 {std::nextafter(wandering, 0.0f), 1}, {wandering, 2}, {17.0f, 2}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.seconds);
        const double t = row.seconds;
        double spread = 1.5707964;
        double twist = 1.5707964;
        double ratio = 0.4;
        // The expected values are worked out from the show time t itself: the ratio swings as 0.5
        // + 0.25 sin, and in phase 2 spread and twist swing with cos. Phase 0 keeps spread and
        // twist at pi / 2 and the ratio at 0.4.
        if (row.phase == 1) {
            ratio = 0.5 + 0.25 * std::sin(2 * t + 0.4);
        } else if (row.phase == 2) {
            spread = 1.5707964 + 0.15707964 * std::cos(t + 0.5);
            twist = 0.7853982 + 2.5132742 * std::cos(t + 0.8);
            ratio = 0.5 + 0.25 * std::sin(t + 0.4);
        }
        beginTimelineFrame();
        shifted.draw(row.seconds);
        EXPECT_EQ(shifted.phaseAt(row.seconds), row.phase);
        EXPECT_NEAR(shifted.spread, spread, 1e-6);
        EXPECT_NEAR(shifted.twist, twist, 1e-6);
        EXPECT_NEAR(shifted.ratio, ratio, 1e-6);
        // The ratio is 0.5 plus or minus 0.25 times a sine, which keeps it between 0.25 and 0.75.
        EXPECT_GE(shifted.ratio, 0.25f);
        EXPECT_LE(shifted.ratio, 0.75f);
    }
}

TEST_F(TreeTest, OverlayAddsFourTenthsOfTheFrameCell) {
    const std::array<Rgb, 4> cells = {Rgb{250, 0, 0}, Rgb{0, 250, 0}, Rgb{0, 0, 250}, Rgb{250, 250, 0}};
    // Before the tree shows, the overlay is all there is on the cleared frame.
    TreeScene bare(100.0f, kDuration);
    bare.texture = makeAtlas(cells);
    const struct {
        int frame;
        int cell;
    } cases[] = {{1600, 0}, {1601, 1}, {1602, 2}, {1603, 3}, {1604, 0}, {1607, 3}, {1608, 0}, {1611, 3}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.frame);
        beginTimelineFrame();
        // There are 16 frames per second, and adding 0.5 puts the time in the middle of the frame
        // so float rounding cannot tip it into the next frame.
        bare.draw((static_cast<float>(row.frame) + 0.5f) / 16);
        EXPECT_EQ(bare.frame, row.frame);
        // The overlay adds two fifths of the cell's colour, so a channel of 250 should read 100,
        // give or take 1.
        const Rgb want{cells[row.cell].r * 2 / 5, cells[row.cell].g * 2 / 5, cells[row.cell].b * 2 / 5};
        for (const auto& point : {std::array<int, 2>{200, 150}, {600, 450}, {400, 300}}) {
            const Rgb got = gl.pixel(point[0], point[1]);
            EXPECT_NEAR(got.r, want.r, 1) << point[0] << "," << point[1];
            EXPECT_NEAR(got.g, want.g, 1) << point[0] << "," << point[1];
            EXPECT_NEAR(got.b, want.b, 1) << point[0] << "," << point[1];
        }
    }
}

TEST_F(TreeTest, DrawLeavesBlendingOnAndTexturingAndLightingOff) {
    scene.texture = makeAtlas({Rgb{250, 0, 0}, Rgb{0, 250, 0}, Rgb{0, 0, 250}, Rgb{250, 250, 0}});
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    beginTimelineFrame();
    GLdouble before[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, before);

    scene.draw(kStart + 8.0f);

    EXPECT_TRUE(isEnabled(GL_BLEND));
    EXPECT_FALSE(isEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(isEnabled(GL_LIGHTING));
    EXPECT_TRUE(isEnabled(GL_COLOR_MATERIAL));
    EXPECT_TRUE(isEnabled(GL_DEPTH_TEST));
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_EQ(depthWrites, GL_TRUE);
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0], 1.0f);
    EXPECT_EQ(colour[1], 1.0f);
    EXPECT_EQ(colour[2], 1.0f);
    EXPECT_EQ(colour[3], 0.4f);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), scene.texture);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    // The swing and spin stay on the timeline's modelview; the projection is orthographic.
    GLdouble after[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, after);
    GLdouble projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    // This is the column-major matrix glOrtho gives for x and y from -1 to 1 with near 1 and far
    // 2: -2 / (far - near) = -2 and -(far + near) / (far - near) = -3.
    const GLdouble ortho[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -2, 0, 0, 0, -3, 1};
    const float t = kStart + 8.0f;
    glMatrixMode(GL_MODELVIEW);
    // The expected modelview is the one from before the draw, moved along z by the swing 4 cos(4t)
    // and then turned 100t degrees about y.
    glLoadMatrixd(before);
    glTranslatef(0, 0, static_cast<float>(4 * std::cos(4.0 * t)));
    glRotatef(100 * t, 0, 1, 0);
    GLdouble moved[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, moved);
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(after[i], moved[i], 1e-6) << i;
        EXPECT_DOUBLE_EQ(projection[i], ortho[i]) << i;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
