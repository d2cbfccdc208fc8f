// The show's picture loader run with its message boxes caught: each box is answered OK at once
// and its text kept, so that a tool or test can report it instead of waiting for a person.
#pragma once

#include "image/RgbImage.h"

#include <string>
#include <vector>

// loadBmp(path), with the texts of the boxes it showed appended to `messages`; free the
// picture with freeImage.
RgbImage* loadBmpCaught(const std::string& path, std::vector<std::string>& messages);
