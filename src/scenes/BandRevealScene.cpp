#include "scenes/BandRevealScene.h"

#include "show/Projection.h"
#include "show/ShowFacts.h"
#include "image/Texture.h"

BandRevealScene::BandRevealScene(float startSeconds, float durationSeconds)
    : Scene(startSeconds, durationSeconds), bandTimes{0.37f, 0.555f, 1.111f, 1.295f, 1.64f} {}

void BandRevealScene::load() {
    // A name left from an earlier context may name another picture in this one.
    texture = 0;
    loadTexture(show::kBandPicture, show::kImageLoadFailure, texture);
}

void BandRevealScene::draw(float seconds) {
    const float elapsed = seconds - start;
    // The count depends on the time alone, so a slow frame simply skips bands.
    bandCount = 5;
    for (int band = 0; band < 5; ++band) {
        if (elapsed < bandTimes[band]) {
            bandCount = band;
            break;
        }
    }

    glPushMatrix();
    setOrthoProjection();
    glBindTexture(GL_TEXTURE_2D, texture);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glColor3d(1, 1, 1);

    // The quad and its texture coordinates cover the same fraction from the top, so each
    // band of the window shows the matching band of the picture, never a stretched copy.
    const int hidden = 5 - bandCount;
    const double pictureBottom = hidden * 0.2;
    const double screenBottom = hidden * 0.4 - 1;
    glBegin(GL_QUADS);
    glTexCoord2d(0, pictureBottom);
    glVertex3d(-1, screenBottom, -1);
    glTexCoord2d(1, pictureBottom);
    glVertex3d(1, screenBottom, -1);
    glTexCoord2d(1, 1);
    glVertex3d(1, 1, -1);
    glTexCoord2d(0, 1);
    glVertex3d(-1, 1, -1);
    glEnd();
    glPopMatrix();
}
