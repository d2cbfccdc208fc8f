/*
 * Keeps the viewport size that storeViewportSize records and builds the two projections from it.
 * Both leave the modelview matrix selected and reset to identity, which drops any transform set
 * before the call.
 */
#include "show/Projection.h"

#include "platform/gl.h"

int viewportWidth = 0;
int viewportHeight = 0;

void clearFrame() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }

void setOrthoProjection() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 1, -1, 1, 1, 2);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void setPerspectiveProjection() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60, static_cast<double>(viewportWidth) / static_cast<double>(viewportHeight), 0.5, 200);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void storeViewportSize(int width, int height) {
    viewportHeight = height;
    viewportWidth = width;
}
