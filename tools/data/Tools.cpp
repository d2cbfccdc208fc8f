#include "Tools.h"

#include <unistd.h>

namespace {

struct FontFile {
    const char* file;
    const char* package;  // Debian's
};

// Every face the pictures are set in. Debian splits DejaVu: the plain and bold sans are in
// the core package, the oblique faces in the extra one.
const FontFile kFonts[] = {
    {"DejaVuSans.ttf", "fonts-dejavu-core"},
    {"DejaVuSans-Bold.ttf", "fonts-dejavu-core"},
    {"DejaVuSans-BoldOblique.ttf", "fonts-dejavu-extra"},
};

}  // namespace

std::string Tools::missingFont() const {
    for (const FontFile& font : kFonts) {
        std::string path = fontDir + "/" + font.file;
        if (access(path.c_str(), R_OK) != 0) {
            return "font " + path + " is missing (Debian: " + font.package + ")";
        }
    }
    return "";
}
