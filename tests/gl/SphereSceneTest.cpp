// The sphere and cubes scene, drawn by the real timeline with real Mesa.
#include "show/ShowFacts.h"
#include "geometry/Cube.h"
#include "gl/ListSceneSupport.h"
#include "scenes/SphereScene.h"
#include "support/GlWindow.h"
#include "support/MessageLog.h"
#include "timeline/Timeline.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// List order: four cubes, then the sphere, so draws[4] is the sphere.
const std::vector<std::string> kNames = {"red", "green", "blue", "yellow", "sphere"};

class SphereSceneFrames : public ::testing::Test {
protected:
    // Makes scene 1 the one the timeline draws; dynamic_cast gives null if scene 1 is not a
    // SphereScene, which the first test asserts against.
    SphereSceneFrames() : gl(true) {
        Timeline& timeline = *gl.application().timeline;
        timeline.current = 1;
        scene = dynamic_cast<SphereScene*>(timeline.scenes[1].get());
    }

    // One frame of the show at show time t, through the timeline.
    void drawFrame(float t) { gl.application().timeline->draw(t); }

    // A show time whose time into the scene is exactly `intoScene` as a float.
    float showTimeFor(float intoScene) const {
        float t = scene->start + intoScene;
        // start + intoScene and the subtraction back can each round, so t moves one float step at
        // a time, up to eight steps, until the difference is exact; the direction comes from the
        // sign of the error.
        for (int tries = 0; tries < 8 && t - scene->start != intoScene; ++tries) {
            t = std::nextafter(t, t - scene->start < intoScene ? 100.0f : 0.0f);
        }
        EXPECT_EQ(t - scene->start, intoScene);
        return t;
    }

    MessageLog messages;
    GlWindow gl;
    SphereScene* scene = nullptr;
    std::vector<ObjectDraw> draws;
};

TEST_F(SphereSceneFrames, IsBuiltWithItsBackdropAndFiveObjects) {
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->start, show::kScenes[1].start);
    EXPECT_STREQ(scene->background->fileName, show::kSphereBackdrop);
    // The cursor starts at the head of the list.
    EXPECT_EQ(scene->cursor, scene->objects.get());
    int count = 0;
    for (ObjectList* node = scene->objects.get(); node; node = node->getNext()) {
        ++count;
    }
    EXPECT_EQ(count, 5);
}

struct ApproachCase {
    const char* name;
    float intoScene;   // seconds into the scene
    // The threshold rows must be hit exactly, since one float of rounding would change which
    // branch c takes.
    bool exact;        // intoScene must be hit exactly
};

void PrintTo(const ApproachCase& row, std::ostream* out) { *out << row.name; }

class SphereSceneApproach : public SphereSceneFrames, public ::testing::WithParamInterface<ApproachCase> {};

TEST_P(SphereSceneApproach, PlacesTheGroupFourteenUnitsAwayThenBringsItIn) {
    const ApproachCase& row = GetParam();
    spyOn(scene->objects.get(), kNames, draws);
    const float t = row.exact ? showTimeFor(row.intoScene) : scene->start + row.intoScene;
    // The time into the scene as the scene sees it: a float difference, widened.
    const double r = static_cast<double>(t - scene->start);
    // No approach up to 9.849 s into the scene; then c = (r - 8.849)(r - 9.849).
    const double c = r > 9.849 ? (r - 8.849) * (r - 9.849) : 0.0;

    drawFrame(t);

    ASSERT_EQ(draws.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        const auto& m = draws[i].modelview;
        EXPECT_EQ(draws[i].name, kNames[i]);
        // Rotation-free: the group is only moved along the view axis.
        EXPECT_EQ(m[0], 1.0);
        EXPECT_EQ(m[5], 1.0);
        EXPECT_EQ(m[10], 1.0);
        EXPECT_EQ(m[12], 0.0);
        EXPECT_EQ(m[13], 0.0);
        // The tolerance grows with c, which reaches about 70. Example: r = 13.12 gives c = 4.271 *
        // 3.271 ≈ 13.97, so the centre sits near z = -0.03, close to the eye.
        EXPECT_NEAR(m[14], -14.0 + c, 2e-5 * std::max(1.0, c)) << draws[i].name;
        // Up to and at the threshold the strict > keeps c at zero, so the depth must be exactly
        // -14.
        if (c == 0.0) {
            EXPECT_EQ(m[14], -14.0) << draws[i].name;
        }
    }
    // After a frame the cursor is back at the head.
    EXPECT_EQ(scene->cursor, scene->objects.get());
}

// The two threshold rows lie one float step apart, one on each side of the approach starting; End
// draws at the scene's full duration.
INSTANTIATE_TEST_SUITE_P(
    SecondsIntoScene, SphereSceneApproach,
    ::testing::Values(ApproachCase{"First", 0.001f, false}, ApproachCase{"Middle", 5.0f, false},
                      ApproachCase{"ExactlyAtThreshold", 9.849f, true},
                      ApproachCase{"JustAfterThreshold", std::nextafter(9.849f, 100.0f), true},
                      ApproachCase{"CentrePassesTheEye", 13.12f, false}, ApproachCase{"End", show::kScenes[1].duration, false}),
    [](const ::testing::TestParamInfo<ApproachCase>& row) { return std::string(row.param.name); });

TEST_F(SphereSceneFrames, CubesStandAroundTheSphereNearerPairAtTenFartherAtEighteen) {
    std::vector<Vec3> positions;
    for (ObjectList* node = scene->objects.get(); node; node = node->getNext()) {
        // Only cubes are collected; the sphere fails the cast and is skipped.
        if (auto* cube = dynamic_cast<Cube*>(node->object.get())) {
            positions.push_back(cube->position);
        }
    }
    ASSERT_EQ(positions.size(), 4u);
    spyOn(scene->objects.get(), kNames, draws);
    drawFrame(scene->start + 3.0f);
    ASSERT_EQ(draws.size(), 5u);
    const auto& sphere = draws[4].modelview;
    EXPECT_EQ(sphere[12], 0.0);
    EXPECT_EQ(sphere[13], 0.0);
    EXPECT_EQ(sphere[14], -14.0);
    // Eye-space centres: the translation-only group matrix moved by each cube's position.
    const Vec3 expected[] = {{-4, -1, -18}, {-4, -1, -10}, {4, -1, -18}, {4, -1, -10}};
    for (size_t i = 0; i < 4; ++i) {
        const auto& m = draws[i].modelview;
        EXPECT_EQ(m[12] + positions[i].x, expected[i].x) << kNames[i];
        EXPECT_EQ(m[13] + positions[i].y, expected[i].y) << kNames[i];
        EXPECT_EQ(m[14] + positions[i].z, expected[i].z) << kNames[i];
    }
}

TEST_F(SphereSceneFrames, ApproachAtTheEndIsAboutSeventy) {
    spyOn(scene->objects.get(), kNames, draws);
    drawFrame(scene->end);
    ASSERT_EQ(draws.size(), 5u);
    // At the end r is the full duration and c works out to about 70.7.
    EXPECT_NEAR(draws[4].modelview[14] + 14.0, 70.7, 0.05);
}

TEST_F(SphereSceneFrames, DrawsEveryObjectOnceAFrameInListOrder) {
    spyOn(scene->objects.get(), kNames, draws);
    // The spin is shared, so its value is taken before the frames.
    const float spinBefore = cubeSpin;
    for (int frame = 0; frame < 3; ++frame) {
        // Frames 16 ms apart, starting one second in, well before the approach starts.
        drawFrame(scene->start + 1.0f + 0.016f * static_cast<float>(frame));
        EXPECT_EQ(scene->cursor, scene->objects.get());
    }
    ASSERT_EQ(draws.size(), 15u);
    for (size_t i = 0; i < draws.size(); ++i) {
        EXPECT_EQ(draws[i].name, kNames[i % 5]) << "draw " << i;
    }
    // Four cubes a frame, half a degree each.
    EXPECT_FLOAT_EQ(cubeSpin, spinBefore + 6.0f);
}

TEST_F(SphereSceneFrames, ShowsTheGroupThenOnlyTheBackgroundOnceItHasPassed) {
    const int cx = GlWindow::kWidth / 2;
    const int cy = GlWindow::kHeight / 2;
    drawFrame(scene->start + 1.0f);
    // At one second the group sits at -14, and the centre pixel shows the sphere, mostly red.
    const Rgb sphere = gl.pixel(cx, cy);
    EXPECT_GT(sphere.r, 150) << sphere;
    EXPECT_LT(sphere.b, sphere.r) << sphere;

    // A flat background colour makes every pixel outside the group exactly predictable.
    scene->background->texture = flatTexture(30, 60, 90);
    drawFrame(scene->start + 1.0f);
    // Outside the group the background shows; the group still covers the centre.
    EXPECT_EQ(gl.pixel(5, 5), (Rgb{30, 60, 90}));
    EXPECT_FALSE(gl.pixel(cx, cy) == (Rgb{30, 60, 90}));

    // At 17 s, c = 8.151 * 7.151 ≈ 58.3, which puts the group near z = +44, behind the eye, so
    // only the background is left.
    drawFrame(scene->start + 17.0f);
    EXPECT_EQ(gl.pixel(cx, cy), (Rgb{30, 60, 90}));
    EXPECT_EQ(gl.pixel(5, 5), (Rgb{30, 60, 90}));
}

TEST(SphereSceneLoad, LoadsTheBackgroundAgainInEveryContextAndReportsEachFailure) {
    ScratchFolder folder;
    folder.writeBmp(show::kSphereBackdrop, 200, 100, 50);
    MessageLog messages;
    GlWindow gl;
    Application& app = gl.application();
    SphereScene scene(show::kScenes[1].start, show::kScenes[1].duration);

    scene.load();
    EXPECT_TRUE(messages.shown().empty());
    ASSERT_NE(scene.background->texture, 0u);
    EXPECT_EQ(firstTexel(scene.background->texture), (std::array<int, 3>{200, 100, 50}));

    // A new context with the picture gone: the failure shows again, and the old name,
    // which would name another picture in the new context, is dropped.
    folder.remove(show::kSphereBackdrop);
    app.destroyWindow();
    ASSERT_TRUE(app.createWindow(app.title.c_str(), app.width, app.height, app.colorBits, false));
    // Made in the new context, this name may equal the old texture's name; the load must drop the
    // old name, not keep it.
    const GLuint other = flatTexture(1, 2, 3);
    scene.load();
    EXPECT_EQ(messages.shown(), (std::vector<ShownMessage>{{show::kMissingPicture, show::kPictureCaption, MB_OK, nullptr}}));
    EXPECT_EQ(scene.background->texture, 0u);
    EXPECT_NE(scene.background->texture, other);

    // A file that opens but is no picture: the loader's message, then the backdrop's.
    messages.clear();
    // Starts with the two-byte BMP signature, so it looks like a bitmap only by its first bytes.
    folder.writeFile(show::kSphereBackdrop, "BM this is not a bitmap");
    scene.load();
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].caption, "Error");
    EXPECT_EQ(messages.shown()[1], (ShownMessage{show::kBackdropLoadFailure, show::kPictureCaption, MB_OK, nullptr}));
    EXPECT_EQ(scene.background->texture, 0u);
}

}  // namespace
