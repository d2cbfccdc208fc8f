// Turns a BMP file into an OpenGL texture, with the program's messages on failure.
#pragma once

#include "platform/gl.h"

// `loadFailureText` is what the message box says when the loader refuses the file
// (show::kBackdropLoadFailure or show::kImageLoadFailure). On success `textureName`
// receives a new name, left bound to GL_TEXTURE_2D; on failure
// it is left as it was.
void loadTexture(const char* fileName, const char* loadFailureText, GLuint& textureName);
