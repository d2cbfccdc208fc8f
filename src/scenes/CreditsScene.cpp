/*
 * Draws the last scene each frame. drawGrids lays two faint grids of quads whose depths and
 * offsets come from a GridRipple built for the show time. drawOverlay then draws one atlas cell of
 * the greetings or credits picture in an orthographic view. load clears both texture names before
 * loading them again. enter turns depth writes and lighting off and blending on when the scene
 * becomes current, and both draw steps rely on that state. draw sets frame before drawOverlay
 * reads it.
 */
#include "scenes/CreditsScene.h"

#include "show/Projection.h"
#include "show/ShowFacts.h"
#include "image/Texture.h"
#include "scenes/AtlasCell.h"
#include "scenes/GridRipple.h"

CreditsScene::CreditsScene(float startSeconds, float durationSeconds) : Scene(startSeconds, durationSeconds) {}

void CreditsScene::load() {
    // Names left from an earlier context may name other pictures in this one.
    greetsTexture = 0;
    creditsTexture = 0;
    loadTexture(show::kGreetsPicture, show::kImageLoadFailure, greetsTexture);
    loadTexture(show::kCreditsPicture, show::kImageLoadFailure, creditsTexture);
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
    const GridRipple ripple(t);
    // Both grids in one begin/end pair: 440 overlapping 2 by 2 quads.
    glBegin(GL_QUADS);
    for (int i = 0; i < GridRipple::kColumns; ++i) {
        for (int j = -10; j <= 9; ++j) {
            const double z = ripple.depth[i][j + 10];
            glColor4f(0.7f, 0.2f, 0.2f, 0.1f);
            glVertex3d(i - 6, j, z);
            glVertex3d(i - 6, j + 2, z);
            glVertex3d(i - 4, j + 2, z);
            glVertex3d(i - 4, j, z);
        }
    }
    for (int i = 0; i < GridRipple::kColumns; ++i) {
        for (int k = -10; k <= 9; ++k) {
            const double b = ripple.swell[i][k + 10];
            glColor4f(0.7f, 0.4f, 0.5f, 0.1f);
            // With b = 0 the quad is 2 wide and 1 tall; b = 0.5 makes it 3 by 2, and below -0.5
            // its top and bottom edges swap.
            glVertex3d((i - 6) - b, k - b, 0);
            glVertex3d((i - 6) - b, (k + 1) + b, 0);
            glVertex3d((i - 4) + b, (k + 1) + b, 0);
            glVertex3d((i - 4) + b, k - b, 0);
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
