// The outside programs the generator runs, as found by the build.
#pragma once

#include <string>

struct Tools {
    std::string convert = "convert";  // ImageMagick
    std::string lame = "lame";
    std::string fontDir = "/usr/share/fonts/truetype/dejavu";

    std::string font(const char* file) const { return fontDir + "/" + file; }
};
