// The tree's phases, by the time into the scene as the timeline shifted it.
#include "show/ShowFacts.h"
#include "scenes/TreeScene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct PhaseCase {
    float elapsed;
    int phase;
};

TEST(TreeScenePhase, ChangesStrictlyAtItsMarks) {
    // 0.5 s keeps every mark exact: start + mark - start gives the mark back as a float.
    const float start = 0.5f;
    TreeScene scene(start, show::kScenes[3].duration);
    const PhaseCase cases[] = {
        {0.0f, 0},
        {5.924f, 0},
        {std::nextafter(11.848f, 0.0f), 0},
        {11.848f, 1},
        {13.0f, 1},
        {std::nextafter(14.810f, 0.0f), 1},
        {14.810f, 2},
        {show::kScenes[3].duration, 2},
        {30.0f, 2},
    };
    for (const PhaseCase& row : cases) {
        const float seconds = start + row.elapsed;
        ASSERT_EQ(seconds - start, row.elapsed) << "the time is not exact";
        EXPECT_EQ(scene.phaseAt(seconds), row.phase) << "at " << row.elapsed << " s into the scene";
    }
}

TEST(TreeScenePhase, CountsFromTheShiftedStart) {
    TreeScene scene(show::kScenes[3].start, show::kScenes[3].duration);
    scene.start += 1.25f;
    EXPECT_EQ(scene.phaseAt(scene.start + 11.8f), 0);
    EXPECT_EQ(scene.phaseAt(scene.start + 11.9f), 1);
    EXPECT_EQ(scene.phaseAt(scene.start + 14.8f), 1);
    EXPECT_EQ(scene.phaseAt(scene.start + 14.9f), 2);
}

}  // namespace
