#include "image/Texture.h"

#include "show/ShowFacts.h"
#include "image/BmpLoader.h"

#include <cstdio>

void loadTexture(const char* fileName, const char* loadFailureText, GLuint& textureName) {
    // Only an existence check: the loader opens the file itself.
    std::FILE* file = std::fopen(fileName, "r");
    if (!file) {
        MessageBoxA(nullptr, show::kMissingPicture, show::kPictureCaption, MB_OK);
        return;
    }
    std::fclose(file);
    RgbImage* image = loadBmp(fileName);
    if (!image) {
        MessageBoxA(nullptr, loadFailureText, show::kPictureCaption, MB_OK);
        return;
    }
    glGenTextures(1, &textureName);
    glBindTexture(GL_TEXTURE_2D, textureName);
    // Rows are packed without padding: widths whose rows are not a multiple of 4 bytes
    // would otherwise be read past the end of the buffer.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, image->width, image->height, 0, GL_RGB, GL_UNSIGNED_BYTE, image->pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    freeImage(image);
}
