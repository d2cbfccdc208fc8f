// Each scene of SceneSet drawn by Mesa's own fixed-function pipeline and by the fixedgl layer
// over OpenGL ES 3.0, both on llvmpipe, and the two frames compared.
//
// The tolerance: both sides rasterise with the same llvmpipe rules, so a triangle covers the
// same pixels unless float rounding in the transform moves an edge across a pixel centre, and
// both light per vertex in float, so colours agree to a level or two of rounding. A pixel
// counts as different when a channel is off by more than kLevels; a case allows a few such
// pixels where edges can fall either way, and more for wide lines, whose ends ES rasterises as
// triangle edges where desktop GL uses its line rules.
#include "fixedgl/ContextPair.h"
#include "fixedgl/SceneSet.h"
#include "platform/web/fixedgl/FixedGl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>

namespace {

constexpr int kLevels = 3;

struct Difference {
    int maxLevels = 0;
    double meanLevels = 0.0;
    int pixelsOff = 0;  // pixels with a channel off by more than kLevels
};

Difference compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    Difference d;
    long total = 0;
    for (size_t pixel = 0; pixel + 4 <= a.size(); pixel += 4) {
        int worst = 0;
        for (size_t channel = 0; channel < 3; ++channel) {
            const int off = std::abs(a[pixel + channel] - b[pixel + channel]);
            worst = std::max(worst, off);
            total += off;
        }
        d.maxLevels = std::max(d.maxLevels, worst);
        d.pixelsOff += worst > kLevels ? 1 : 0;
    }
    d.meanLevels = static_cast<double>(total) / static_cast<double>(a.size() / 4 * 3);
    return d;
}

int drawnPixels(const std::vector<uint8_t>& frame) {
    int drawn = 0;
    for (size_t pixel = 0; pixel + 4 <= frame.size(); pixel += 4) {
        drawn += frame[pixel] + frame[pixel + 1] + frame[pixel + 2] > 0 ? 1 : 0;
    }
    return drawn;
}

// How many pixels off a case may have, out of 160x120: a few edge pixels, or about one end
// pixel in each of the scene's lines.
int allowedPixels(const std::string& name) {
    return name.rfind("line", 0) == 0 ? 30 : 8;
}

class FixedGlTest : public ::testing::TestWithParam<size_t> {
public:
    static void SetUpTestSuite() { contexts = std::make_unique<ContextPair>(kSceneWidth, kSceneHeight); }
    static void TearDownTestSuite() {
        if (contexts->ready()) {
            contexts->useEs();
            es::release();
        }
        contexts.reset();
    }

protected:
    static std::unique_ptr<ContextPair> contexts;
};

std::unique_ptr<ContextPair> FixedGlTest::contexts;

TEST_P(FixedGlTest, LayerDrawsAsDesktopGl) {
    ASSERT_TRUE(contexts->ready());
    const size_t index = GetParam();
    contexts->useDesktop();
    ASSERT_EQ(desktop::version().rfind("OpenGL ES", 0), std::string::npos) << desktop::version();
    desktop::scenes()[index].draw();
    const std::vector<uint8_t> expected = desktop::readFrame();
    contexts->useEs();
    ASSERT_EQ(es::version().rfind("OpenGL ES 3", 0), 0u) << es::version();
    es::scenes()[index].draw();
    const std::vector<uint8_t> actual = es::readFrame();

    const std::string name = desktop::scenes()[index].name;
    const Difference d = compare(expected, actual);
    EXPECT_GT(drawnPixels(expected), 100) << "the scene draws almost nothing to compare";
    std::printf("%-26s max %3d  mean %.4f  pixels off %d\n", name.c_str(), d.maxLevels, d.meanLevels, d.pixelsOff);
    EXPECT_LE(d.pixelsOff, allowedPixels(name)) << "max " << d.maxLevels << ", mean " << d.meanLevels;
    EXPECT_LT(d.meanLevels, 0.5);
}

// A context the browser takes away and gives back empty, as the web backend meets it: while it
// is lost the layer makes nothing and draws nothing (WebGL throws on some of the calls that
// would make its objects), whether it meets the loss before its first draw or after; once the
// context is back, first use or forgotten, it draws as Mesa's pipeline does. Mesa's context
// stays whole, so what the layer did in the "lost" one shows: the frame stays as cleared.
TEST(FixedGlLostContext, DrawsNothingWhileLostAndAsBeforeOnceBack) {
    ContextPair contexts(kSceneWidth, kSceneHeight);
    ASSERT_TRUE(contexts.ready());
    const size_t index = [] {
        for (size_t i = 0; i < desktop::scenes().size(); ++i) {
            if (std::string(desktop::scenes()[i].name) == "lit_textured_card") {
                return i;
            }
        }
        return desktop::scenes().size();
    }();
    ASSERT_LT(index, desktop::scenes().size());
    contexts.useDesktop();
    desktop::scenes()[index].draw();
    const std::vector<uint8_t> expected = desktop::readFrame();
    ASSERT_GT(drawnPixels(expected), 100);

    static bool lost = false;
    fixedgl::setLostCheck([] { return lost; });
    contexts.useEs();
    const auto drawEs = [index, &expected](bool whileLost, const char* when) {
        lost = whileLost;
        es::scenes()[index].draw();
        const std::vector<uint8_t> frame = es::readFrame();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << when;
        if (whileLost) {
            EXPECT_EQ(drawnPixels(frame), 0) << when;
        } else {
            const Difference d = compare(expected, frame);
            EXPECT_LE(d.pixelsOff, allowedPixels(desktop::scenes()[index].name))
                << when << ": max " << d.maxLevels << ", mean " << d.meanLevels;
        }
    };
    drawEs(true, "lost before the first draw");
    GLint program = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(program, 0) << "a program made in a lost context";
    drawEs(false, "back, at the first draw");
    drawEs(true, "lost after drawing");
    fixedgl::forgetContext();
    drawEs(false, "back and forgotten");
    fixedgl::setLostCheck(nullptr);
    es::release();
}

// The layer draws primitives in runs; a read-back in the middle of one sees all that was drawn
// before it and nothing after, as Mesa's pipeline does, and the frame then holds both.
TEST(FixedGlRuns, ReadBackMidRunSeesWhatWasDrawnBefore) {
    ContextPair contexts(kSceneWidth, kSceneHeight);
    ASSERT_TRUE(contexts.ready());
    contexts.useDesktop();
    const std::vector<uint8_t> expectedMidway = desktop::drawReadingBackMidway();
    const std::vector<uint8_t> expected = desktop::readFrame();
    contexts.useEs();
    const std::vector<uint8_t> midway = es::drawReadingBackMidway();
    const std::vector<uint8_t> frame = es::readFrame();
    ASSERT_GT(drawnPixels(expectedMidway), 100);
    ASSERT_GT(drawnPixels(expected), drawnPixels(expectedMidway) + 100);
    for (const auto& [name, want, got] : {std::tuple{"midway", &expectedMidway, &midway},
                                          std::tuple{"at the end", &expected, &frame}}) {
        const Difference d = compare(*want, *got);
        EXPECT_LE(d.pixelsOff, 8) << name << ": max " << d.maxLevels << ", mean " << d.meanLevels;
    }
    es::release();
}

INSTANTIATE_TEST_SUITE_P(Scenes, FixedGlTest, ::testing::Range<size_t>(0, desktop::scenes().size()),
                         [](const ::testing::TestParamInfo<size_t>& param) {
                             return std::string(desktop::scenes()[param.param].name);
                         });

}  // namespace
