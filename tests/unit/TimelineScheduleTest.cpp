// The show's fixed schedule and how shift moves it.
#include "timeline/Timeline.h"

#include "show/ShowFacts.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

TEST(TimelineSchedule, ScenesHaveTheirFixedTimesAsFloats) {
    Timeline timeline;
    // A freshly built timeline starts at scene 0.
    EXPECT_EQ(timeline.current, 0);
    for (int i = 0; i < Timeline::kSceneCount; ++i) {
        SCOPED_TRACE(i);
        const Scene& scene = *timeline.scenes[i];
        EXPECT_EQ(scene.start, show::kScenes[i].start);
        EXPECT_EQ(scene.duration, show::kScenes[i].duration);
        // start + duration rounded to a float, and equal to the next scene's start.
        EXPECT_EQ(scene.end, show::kScenes[i].start + show::kScenes[i].duration);
        // Before the show runs, each scene's lastTime is its own start.
        EXPECT_EQ(scene.lastTime, scene.start);
        if (i > 0) {
            EXPECT_EQ(scene.start, timeline.scenes[i - 1]->end) << "a gap or overlap between scenes";
        }
    }
    // The fifth scene's end is the end of the whole show.
    EXPECT_EQ(timeline.scenes[4]->end, show::kShowEnd);
}

TEST(TimelineSchedule, ScenesAreBuiltInShowOrder) {
    Timeline timeline;
    const char* names[] = {"BandRevealScene", "SphereScene", "CardScene", "TreeScene", "CreditsScene"};
    for (int i = 0; i < Timeline::kSceneCount; ++i) {
        // typeid on the dereferenced pointer gives the dynamic type. Its name() is
        // implementation-defined, so the test only looks for the class name as a substring.
        std::string type = typeid(*timeline.scenes[i]).name();
        EXPECT_NE(type.find(names[i]), std::string::npos) << type;
    }
}

TEST(TimelineSchedule, ShiftMovesStartEndAndLastTime) {
    Timeline timeline;
    // Setting lastTime to 25 first shows that shift resets lastTime to the shifted start, giving
    // 20.735 + 1.234, rather than adding x to 25.
    timeline.scenes[2]->lastTime = 25.0f;
    const float x = 1.234f;
    timeline.shift(x);
    for (int i = 0; i < Timeline::kSceneCount; ++i) {
        SCOPED_TRACE(i);
        const Scene& scene = *timeline.scenes[i];
        // The sum is rounded as a float, matching what shift stores.
        float start = show::kScenes[i].start + x;
        EXPECT_EQ(scene.start, start);
        EXPECT_EQ(scene.lastTime, start);
        EXPECT_EQ(scene.end, start + show::kScenes[i].duration);
        EXPECT_EQ(scene.duration, show::kScenes[i].duration);
    }
}

}  // namespace
