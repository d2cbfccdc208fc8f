// What the loader tests share: loading a file while recording its messages, and checking that
// the loader gave back everything it obtained from the platform.
#pragma once

#include "image/BmpLoader.h"
#include "support/MessageLog.h"

#include <memory>
#include <string>
#include <vector>

struct LoadResult {
    std::unique_ptr<RgbImage> image;  // null when the loader refused the file
    std::vector<uint8_t> pixels;      // a copy of image->pixels
    std::vector<ShownMessage> messages;
    HWND focus = nullptr;          // the window that had the focus during the call
    size_t handlesLeft = 0;        // stand-in objects and file views still held after the call
};

// Calls loadBmp, answers and records its message boxes, frees the image.
LoadResult loadRecorded(const std::string& path);
