/*
 * Computes the centred 4:3 area for a frame by comparing the frame's shape with 4:3, then rounding
 * the derived size and the offsets down to even numbers.
 */
#include "capture/FrameLayout.h"

#include <cstdint>

namespace {

int evenBelow(int64_t value) { return static_cast<int>(value - value % 2); }

}  // namespace

FrameLayout fitShow(int width, int height) {
    FrameLayout layout;
    layout.width = width;
    layout.height = height;
    // In 64 bits: a width times 3 does not overflow whatever the sizes.
    if (static_cast<int64_t>(width) * 3 >= static_cast<int64_t>(height) * 4) {
        // 1920x1080 is wider than 4:3 (5760 >= 4320), giving a 1440x1080 picture at x 240; 800x600
        // fills its frame.
        layout.pictureHeight = height;
        layout.pictureWidth = evenBelow(static_cast<int64_t>(height) * 4 / 3);
    } else {
        layout.pictureWidth = width;
        layout.pictureHeight = evenBelow(static_cast<int64_t>(width) * 3 / 4);
    }
    layout.pictureX = evenBelow((width - layout.pictureWidth) / 2);
    layout.pictureY = evenBelow((height - layout.pictureHeight) / 2);
    return layout;
}
