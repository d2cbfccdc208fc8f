// A decoded picture: tightly packed red, green, blue rows in the file's own row order.
#pragma once

#include <cstdint>

struct RgbImage {
    int32_t width = 0;
    int32_t height = 0;
    // width x height x 3 bytes, owned; freed by the receiver, then the record.
    uint8_t* pixels = nullptr;
};
