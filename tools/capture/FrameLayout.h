// Where the show goes in a frame of any size: the largest 4:3 area that fits, centred, with
// black bars on the other two sides.
//
// The area's size and offsets are even numbers: H.264 in yuv420p keeps one colour sample per
// 2 by 2 pixels, so an even edge keeps the bars' colour off the picture and the picture's off
// the bars, and ffmpeg's pad filter places the picture exactly where the PNG files have it.
#pragma once

struct FrameLayout {
    int width = 0;  // the whole frame
    int height = 0;
    int pictureX = 0;  // the show's area, from the top left corner
    int pictureY = 0;
    int pictureWidth = 0;
    int pictureHeight = 0;
};

// `width` and `height` are even and at least 4.
FrameLayout fitShow(int width, int height);
