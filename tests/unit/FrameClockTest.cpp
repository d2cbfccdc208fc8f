#include "show/FrameClock.h"

#include "show/ShowFacts.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameClock, FrameKIsAtTheNearestWholeMillisecondOfKOverFps) {
    struct Case {
        uint64_t frame;
        int fps;
        unsigned milliseconds;
    };
    const Case cases[] = {
        {0, 60, 0},     {1, 60, 17},       {2, 60, 33},   {3, 60, 50},    {60, 60, 1000},
        {3732, 60, 62200}, {3733, 60, 62217}, {1, 7, 143}, {1, 8, 125},   {1, 16, 63},  // 62.5 rounds up
        {62203, 1000, 62203}, {1, 1, 1000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frameMilliseconds(c.frame, c.fps), c.milliseconds) << "frame " << c.frame << " at " << c.fps;
    }
}

TEST(FrameClock, NoDriftOverAShowLongRun) {
    // However the milliseconds round, a second of frames is always exactly a second.
    for (int fps : {24, 30, 60, 144}) {
        for (uint64_t second = 0; second <= 62; ++second) {
            EXPECT_EQ(frameMilliseconds(second * static_cast<uint64_t>(fps), fps), second * 1000);
        }
    }
}

TEST(FrameClock, CountsTheFramesUpToAndIncludingTheEnd) {
    // The last scene ends at 62.203 s: the frame at exactly that time is still drawn.
    EXPECT_EQ(framesInShow(60, 0.0, show::kShowEnd), 3733u);
    EXPECT_EQ(framesInShow(10, 0.0, show::kShowEnd), 623u);
    EXPECT_EQ(framesInShow(1000, 0.0, show::kShowEnd), 62204u);
    EXPECT_EQ(framesInShow(1000, 0.0, 0.0f), 1u);
}

}  // namespace
