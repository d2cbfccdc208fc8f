// The outside programs and fonts the generator uses, as found by the build.
#pragma once

#include <string>

struct Tools {
    std::string convert = "convert";  // ImageMagick
    std::string lame = "lame";
    std::string fontDir = "/usr/share/fonts/truetype/dejavu";

    std::string font(const char* file) const { return fontDir + "/" + file; }
    // Empty when every font the pictures are set in is in fontDir; otherwise one line naming
    // the first missing file and the Debian package that holds it.
    std::string missingFont() const;
};
