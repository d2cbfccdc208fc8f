#include "capture/FrameLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameLayout, TheShowTakesTheLargestEvenFourByThreeAreaCentredOnEvenPixels) {
    struct Case {
        int width, height;
        int x, y, pictureWidth, pictureHeight;
    };
    const Case cases[] = {
        {800, 600, 0, 0, 800, 600},         // 4:3 as it is: no bars
        {1920, 1080, 240, 0, 1440, 1080},   // bars left and right
        {1280, 720, 160, 0, 960, 720},
        {1280, 1024, 0, 32, 1280, 960},     // bars above and below
        {1366, 768, 170, 0, 1024, 768},     // 171 would split a colour sample: the left bar is 170
        {1000, 740, 6, 0, 986, 740},        // 986.67 wide: 986, and the bars 6 and 8
        {64, 4320, 0, 2136, 64, 48},        // the narrowest frame
        {7680, 48, 3808, 0, 64, 48},        // the flattest
        {7680, 4320, 960, 0, 5760, 4320},
    };
    for (const Case& c : cases) {
        FrameLayout layout = fitShow(c.width, c.height);
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(layout.width, c.width);
        EXPECT_EQ(layout.height, c.height);
        EXPECT_EQ(layout.pictureX, c.x);
        EXPECT_EQ(layout.pictureY, c.y);
        EXPECT_EQ(layout.pictureWidth, c.pictureWidth);
        EXPECT_EQ(layout.pictureHeight, c.pictureHeight);
    }
}

}  // namespace
