// The card scene's animation step, over sequences of frame times.
#include "show/ShowFacts.h"
#include "scenes/CardScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Entry 2 of the show's scene table is the card scene; every frame time below is built from its
// start, and its duration bounds the loops.
const float kStart = show::kScenes[2].start;
const float kDuration = show::kScenes[2].duration;
// Seconds per half turn of the card: the scene's 11.772 s / 16.
const double kCardPeriod = 0.73575;

// Frame times are show times, as floats, like the clock gives them.
float showTime(double intoScene) { return kStart + static_cast<float>(intoScene); }

// Each parameter is a frame length in seconds; all of them are below kCardPeriod, so no single
// frame passes more than one half turn.
class CardFrameRate : public ::testing::TestWithParam<double> {};

TEST_P(CardFrameRate, CardChangesAtTheFirstFrameAtOrAfterEachHalfTurn) {
    const double frame = GetParam();
    CardScene scene(kStart, kDuration);
    unsigned changes = 0;
    unsigned previousIndex = scene.cardIndex;
    // Frames fall at i * frame into the scene, up to the scene's length; for every length here the
    // last frame lands short of the sixteenth half turn at 11.772 s, which is why fifteen changes
    // are expected at the end.
    for (int i = 1; i * frame <= kDuration; ++i) {
        const float t = showTime(i * frame);
        scene.advance(t);
        if (scene.cardIndex != previousIndex) {
            // A change must be exactly one card forward, with index 8 wrapping back to 0.
            EXPECT_EQ(scene.cardIndex, (previousIndex + 1) % 9) << "at " << t - kStart;
            ++changes;
        }
        previousIndex = scene.cardIndex;
        // The offset is taken from the float show time, so the check uses the same rounding the
        // scene saw.
        const double intoScene = static_cast<double>(t - kStart);
        const double halfTurns = intoScene / kCardPeriod;
        // Frames that land within rounding of a half turn may go either way.
        if (std::fabs(halfTurns - std::round(halfTurns)) * kCardPeriod < 1e-4) {
            // Resetting to the rounded count lets the following frames be checked whether or not
            // this frame already took the step.
            changes = static_cast<unsigned>(std::round(halfTurns));
            continue;
        }
        EXPECT_EQ(changes, static_cast<unsigned>(std::floor(halfTurns))) << "at " << intoScene;
        EXPECT_EQ(scene.cardIndex, changes % 9) << "at " << intoScene;
        // Away from a change the angle stays in [-90, 90): edge-on, through face-on, to just short
        // of edge-on again.
        EXPECT_GE(scene.spinAngle, -90.0);
        EXPECT_LT(scene.spinAngle, 90.0);
    }
    // Cards 0 to 8, then 0 to 6: fifteen changes, wrapping once from 8 to 0.
    EXPECT_EQ(changes, 15u);
    EXPECT_EQ(scene.cardIndex, 6u);
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, CardFrameRate, ::testing::Values(1.0 / 144, 1.0 / 60, 1.0 / 24, 0.1, 0.3, 0.7));

struct LongFrame {
    double length;          // seconds of the one long frame, from the scene's start
    unsigned owedChanges;   // half turns passed during it
};

class CardLongFrame : public ::testing::TestWithParam<LongFrame> {};

// One frame of row.length seconds passes row.owedChanges half turns, yet advance moves the card
// only one step; 5.0 s is 6.8 half turns, so the index is 1 after it and five more 1 ms frames
// bring it to 6.
TEST_P(CardLongFrame, AdvancesOneCardAndCatchesUpOneStepPerFrame) {
    const LongFrame& row = GetParam();
    CardScene scene(kStart, kDuration);
    scene.advance(showTime(row.length));
    EXPECT_EQ(scene.cardIndex, 1u);
    // Each following short frame takes one more step while the angle is still past edge-on.
    double t = row.length;
    for (unsigned expected = 2; expected <= row.owedChanges; ++expected) {
        t += 0.001;
        scene.advance(showTime(t));
        // For the 7.0 s row the ninth step wraps the index to 0.
        EXPECT_EQ(scene.cardIndex, expected % 9);
    }
    // Once caught up, further frames leave the card alone and the angle is back below 90.
    for (int settled = 0; settled < 3; ++settled) {
        t += 0.001;
        scene.advance(showTime(t));
        EXPECT_EQ(scene.cardIndex, row.owedChanges % 9);
        EXPECT_LT(scene.spinAngle, 90.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, CardLongFrame,
                         ::testing::Values(LongFrame{0.8, 1}, LongFrame{2.0, 2}, LongFrame{5.0, 6},
                                           LongFrame{7.0, 9}));

struct GlowStep {
    const char* name;
    double angleBefore;
    double degreesTurned;
    float expectedGlow;
    double angleAfter;
    bool cardChanges;
};

void PrintTo(const GlowStep& row, std::ostream* out) { *out << row.name; }

class CardGlow : public ::testing::TestWithParam<GlowStep> {};

// Starting from card 8 makes a wrap past edge-on show as the index going to 0.
TEST_P(CardGlow, FollowsTheCosineOfTheAngleBeforeTheWrap) {
    const GlowStep& row = GetParam();
    CardScene scene(kStart, kDuration);
    scene.cardIndex = 8;
    scene.spinAngle = row.angleBefore;
    // The time that turns the card by the wanted number of degrees.
    const float t = kStart + static_cast<float>(row.degreesTurned * kDuration / 2880);
    scene.advance(t);
    EXPECT_NEAR(scene.glow, row.expectedGlow, 2e-4);
    EXPECT_NEAR(scene.spinAngle, row.angleAfter, 2e-3);
    EXPECT_EQ(scene.cardIndex, row.cardChanges ? 0u : 8u);
    EXPECT_EQ(scene.lastTime, t);
}

const double kPi = std::acos(-1.0);

// The rows give zero glow while the turned angle is still below 0, and otherwise the cosine of the
// angle before 180 is taken off; 280 degrees comes back as 100, still past edge-on, after a single
// wrap.
INSTANTIATE_TEST_SUITE_P(
    Angles, CardGlow,
    ::testing::Values(GlowStep{"EdgeOnAtTheStart", -90, 0.5, 0.0f, -89.5, false},
                      GlowStep{"StillTurningIn", -30, 20, 0.0f, -10, false},
                      GlowStep{"JustPastFaceOn", -1, 1.5, static_cast<float>(std::cos(0.5 * kPi / 180)), 0.5, false},
                      GlowStep{"TurningAway", 10, 50, static_cast<float>(std::cos(60 * kPi / 180)), 60, false},
                      GlowStep{"PassingEdgeOnWrapsFromEightToZero", 88, 4,
                               static_cast<float>(std::cos(92 * kPi / 180)), -88, true},
                      GlowStep{"FarPastEdgeOnWrapsOnce", 80, 200, static_cast<float>(std::cos(280 * kPi / 180)),
                               100, true}),
    [](const ::testing::TestParamInfo<GlowStep>& row) { return std::string(row.param.name); });

struct BannerCase {
    float t;
    int frame;
};

class CardBanner : public ::testing::TestWithParam<BannerCase> {};

// The rows agree with floor(t * 8) mod 4 of the show time: 20.75 s gives 166, so 2; 20.874 s gives
// 166.99, still 2; 32.4 s gives 259.2, so 3.
TEST_P(CardBanner, FollowsTheShowClockEightFramesASecond) {
    CardScene scene(kStart, kDuration);
    scene.advance(GetParam().t);
    EXPECT_EQ(scene.bannerFrame, GetParam().frame);
}

INSTANTIATE_TEST_SUITE_P(Times, CardBanner,
                         ::testing::Values(BannerCase{20.75f, 2}, BannerCase{20.874f, 2}, BannerCase{20.875f, 3},
                                           BannerCase{21.0f, 0}, BannerCase{21.124f, 0}, BannerCase{32.4f, 3}));

// A new scene is edge-on at -90 with no glow, shows the first card, has ten empty texture slots,
// and a list of five objects with the cursor at its head.
TEST(CardSceneStart, HoldsItsInitialValues) {
    CardScene scene(kStart, kDuration);
    EXPECT_EQ(scene.spinAngle, -90.0);
    EXPECT_EQ(scene.glow, 0.0f);
    EXPECT_EQ(scene.cardIndex, 0u);
    EXPECT_EQ(scene.bannerFrame, 0);
    EXPECT_EQ(scene.lastTime, kStart);
    EXPECT_EQ(scene.cursor, scene.objects.get());
    EXPECT_STREQ(scene.background->fileName, show::kCardBackdrop);
    for (unsigned i = 0; i < 10; ++i) {
        EXPECT_EQ(scene.cardTextures[i], 0u);
    }
    int cubes = 0;
    for (ObjectList* node = scene.objects.get(); node; node = node->getNext()) {
        ++cubes;
    }
    EXPECT_EQ(cubes, 5);
}

}  // namespace
