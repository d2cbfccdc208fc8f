// A decoded picture: tightly packed red, green, blue rows in the file's own row order.
#pragma once

#include <cstdint>

struct RgbImage {
    int32_t width = 0;
    int32_t height = 0;
    // width x height x 3 bytes, owned; freeImage frees them and the record.
    uint8_t* pixels = nullptr;
};

// Frees a picture loadBmp returned, its pixels first; nothing for a null picture.
inline void freeImage(RgbImage* image) {
    if (image) {
        delete[] image->pixels;
        delete image;
    }
}
