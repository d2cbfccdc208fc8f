/*
 * Draws one quarter of a 2 by 2 atlas on a full-window quad: c picks the half in s and w the half
 * in t, so frame 3 takes s and t from 0.5 to 1.
 */
#include "scenes/AtlasCell.h"

#include "platform/gl.h"

void drawAtlasCell(int frame) {
    const double c = frame & 1;
    const double w = (frame & 2) / 2;
    glBegin(GL_QUADS);
    glNormal3d(0, 0, 1);
    glTexCoord2d(c * 0.5, w * 0.5);
    glVertex3d(-1, -1, -1);
    glTexCoord2d((c + 1) * 0.5, w * 0.5);
    glVertex3d(1, -1, -1);
    glTexCoord2d((c + 1) * 0.5, w * 0.5 + 0.5);
    glVertex3d(1, 1, -1);
    glTexCoord2d(c * 0.5, w * 0.5 + 0.5);
    glVertex3d(-1, 1, -1);
    glEnd();
}
