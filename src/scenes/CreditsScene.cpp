#include "scenes/CreditsScene.h"

#include "app/Projection.h"
#include "image/Texture.h"
#include "scenes/AtlasCell.h"

#include <cmath>

CreditsScene::CreditsScene(float startSeconds, float durationSeconds) : Scene(startSeconds, durationSeconds) {}

void CreditsScene::load() {
    // Names left from an earlier context may name other pictures in this one.
    greetsTexture = 0;
    creditsTexture = 0;
    loadTexture("data/part6greets.bmp", kImageLoadFailure, greetsTexture);
    loadTexture("data/part6credits.bmp", kImageLoadFailure, creditsTexture);
}

void CreditsScene::enter() {
    glDepthMask(GL_FALSE);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
}

void CreditsScene::draw(float seconds) {
    frame = static_cast<int>(seconds * 32);
    drawGrids(seconds);
    drawOverlay(seconds);
}

void CreditsScene::drawGrids(float t) const {
    // Both grids in one begin/end pair: 440 overlapping 2 by 2 quads.
    glBegin(GL_QUADS);

    // Rows climb and fall in depth; z runs on from row to row and column to column.
    // The angles are float sums of the float show time; their sines and cosines are double.
    double z = 0;
    for (int i = 0; i <= 10; ++i) {
        for (int j = -10; j <= 9; ++j) {
            glColor4f(0.7f, 0.2f, 0.2f, 0.1f);
            glVertex3d(i - 6, j, z);
            glVertex3d(i - 6, j + 2, z);
            glVertex3d(i - 4, j + 2, z);
            glVertex3d(i - 4, j, z);
            z = z + std::cos(static_cast<double>(t + static_cast<float>(j) + 10.0f));
        }
        z = std::sin(static_cast<double>(t + static_cast<float>(i)));
    }

    // Quads swell, vanish and turn inside out; b is carried over from one column to the next.
    double b = z;
    for (int i = 0; i <= 10; ++i) {
        for (int k = -10; k <= 9; ++k) {
            const int m = k + 10;
            glColor4f(0.7f, 0.4f, 0.5f, 0.1f);
            glVertex3d((i - 6) - b, k - b, 0);
            glVertex3d((i - 6) - b, (k + 1) + b, 0);
            glVertex3d((i - 4) + b, (k + 1) + b, 0);
            glVertex3d((i - 4) + b, k - b, 0);
            b = std::cos(static_cast<double>(t + static_cast<float>(m) - static_cast<float>(i))) +
                std::sin(static_cast<double>(t + static_cast<float>(i) + static_cast<float>(m)));
        }
    }

    glEnd();
}

void CreditsScene::drawOverlay(float t) const {
    glPushMatrix();
    setOrthoProjection();
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    // A cut, not a fade, halfway through the scene.
    glBindTexture(GL_TEXTURE_2D, start + 0.5 * duration > t ? greetsTexture : creditsTexture);
    glEnable(GL_COLOR_MATERIAL);
    glColor4f(1, 1, 1, 0.5f);

    drawAtlasCell(frame);
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}
