#include "capture/VideoEncoder.h"

#include <gtest/gtest.h>

namespace {

// 1080p (8 160 macroblocks of 16 by 16, the last row padded) fits level 4.2 up to 64 frames a
// second; beyond it, or at larger sizes, x264 picks the level itself.
TEST(H264Level, FourPointTwoWheneverTheVideoFitsIt) {
    struct Case {
        int width, height, fps;
        const char* level;
    };
    const Case cases[] = {
        {800, 600, 60, "4.2"},   {1920, 1080, 30, "4.2"}, {1920, 1080, 60, "4.2"},
        {1920, 1080, 64, "4.2"}, {1920, 1080, 65, ""},    {800, 600, 1000, ""},
        {2048, 1088, 1, "4.2"},  {2560, 1440, 30, ""},    {7680, 4320, 1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(h264Level(c.width, c.height, c.fps), c.level) << c.width << "x" << c.height << " at " << c.fps;
    }
}

}  // namespace
