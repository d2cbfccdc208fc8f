#include "geometry/Backdrop.h"

#include "show/Projection.h"

#include <cstring>

Backdrop::Backdrop(const char* name) {
    fileName[0] = '\0';
    if (!name) {
        return;
    }
    // Look for the terminator within the buffer's size without reading past it.
    for (int length = 0; length < kFileNameSize; ++length) {
        if (name[length] == '\0') {
            std::memcpy(fileName, name, static_cast<size_t>(length) + 1);
            return;
        }
    }
}

Backdrop::~Backdrop() = default;

void Backdrop::draw(float seconds) {
    (void)seconds;
    setOrthoProjection();
    glBindTexture(GL_TEXTURE_2D, texture);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glColor3d(1, 1, 1);
    glDepthMask(GL_FALSE);
    // Without a picture the texture would be incomplete and the quad plain white: leave the
    // cleared frame showing instead.
    if (texture != 0) {
        glBegin(GL_QUADS);
        glTexCoord2f(0.0f, 0.0f);
        glVertex3f(-1.0f, -1.0f, -1.0f);
        glTexCoord2f(1.0f, 0.0f);
        glVertex3f(1.0f, -1.0f, -1.0f);
        glTexCoord2f(1.0f, 1.0f);
        glVertex3f(1.0f, 1.0f, -1.0f);
        glTexCoord2f(0.0f, 1.0f);
        glVertex3f(-1.0f, 1.0f, -1.0f);
        glEnd();
    }
    glDepthMask(GL_TRUE);
    glEnable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    setPerspectiveProjection();
}

void Backdrop::animate() {}
