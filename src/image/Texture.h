// Turns a BMP file into an OpenGL texture, with the program's messages on failure.
#pragma once

#include "platform/gl.h"

// Load-failure texts the scenes pass: the backdrop's, and every other picture's.
extern const char* const kBackdropLoadFailure;  // "VodOdo Load"
extern const char* const kImageLoadFailure;     // "VodOdo LOAD"

// On success `textureName` receives a new name, left bound to GL_TEXTURE_2D; on failure
// it is left as it was.
void loadTexture(const char* fileName, const char* loadFailureText, GLuint& textureName);
