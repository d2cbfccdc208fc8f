#include "scenes/CardScene.h"

#include "show/Projection.h"
#include "show/ShowFacts.h"
#include "geometry/Cube.h"
#include "image/Texture.h"

#include <cmath>
#include <cstdio>

namespace {

// pi rounded to a float (3.1415927f), divided by 180 in double.
constexpr double kRadiansPerDegree = 0.017453293005625408;
// Degrees the card turns over the whole scene: 16 half turns.
constexpr float kTurnPerScene = 2880.0f;

}  // namespace

CardScene::CardScene(float startSeconds, float durationSeconds) : Scene(startSeconds, durationSeconds) {
    background = std::make_unique<Backdrop>(show::kCardBackdrop);
    cardTextures.reset(new GLuint[kCardCount + 1]());
    const Color colors[5] = {
        Color(1.0f, 0.0f, 0.0f, 1.0f), Color(0.0f, 1.0f, 0.0f, 1.0f), Color(0.0f, 0.0f, 1.0f, 1.0f),
        Color(1.0f, 1.0f, 0.0f, 1.0f), Color(1.0f, 0.0f, 1.0f, 1.0f),
    };
    for (int i = 0; i < 5; ++i) {
        auto cube = std::make_unique<Cube>(Vec3(0, 4 - 2 * i, -1), 0.0, 0.0, 1.0, colors[i]);
        if (i == 0) {
            objects = std::make_unique<ObjectList>(std::move(cube));
        } else {
            objects->append(std::move(cube));
        }
    }
    cursor = objects.get();
}

CardScene::~CardScene() = default;

void CardScene::advance(float seconds) {
    spinAngle += static_cast<double>((seconds - lastTime) * kTurnPerScene / duration);
    // Taken before the wrap: in the step that passes edge-on the glow is 0 or just below.
    glow = spinAngle >= 0 ? static_cast<float>(std::cos(spinAngle * kRadiansPerDegree)) : 0.0f;
    lastTime = seconds;
    // At most one card per step: after a long frame the next frames catch up one by one.
    if (spinAngle >= 90) {
        cardIndex = (cardIndex + 1) % kCardCount;
        spinAngle -= 180;
    }
    // Eight frames a second on the show's clock.
    bannerFrame = static_cast<int>(seconds * 8.0f) % 4;
}

void CardScene::draw(float seconds) {
    advance(seconds);
    glPushMatrix();
    background->draw(seconds);
    drawBanner();
    glPopMatrix();
    drawCard();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glTranslatef(-4.0f, 0.0f, 0.0f);
    drawCubes(seconds);
    // GL_BLEND stays on: the next frames draw their background and banner blended.
}

void CardScene::drawBanner() {
    setOrthoProjection();
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, cardTextures[kBannerSlot]);
    glDepthMask(GL_FALSE);
    glColor3d(1, 1, 1);
    // The current frame's band of the four stacked in the picture, band 0 at the bottom.
    const double bottom = bannerFrame * 0.25;
    const double top = (bannerFrame + 1) * 0.25;
    glBegin(GL_QUADS);
    glTexCoord2d(0, bottom);
    glVertex3f(-1.0f, 0.4f, -1.0f);
    glTexCoord2d(1, bottom);
    glVertex3f(1.0f, 0.4f, -1.0f);
    glTexCoord2d(1, top);
    glVertex3f(1.0f, 1.0f, -1.0f);
    glTexCoord2d(0, top);
    glVertex3f(-1.0f, 1.0f, -1.0f);
    glEnd();
    glDepthMask(GL_TRUE);
    setPerspectiveProjection();
}

void CardScene::drawCard() {
    glPushMatrix();
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, cardTextures[cardIndex]);
    glDepthMask(GL_FALSE);
    glTranslatef(1.5f, 1.0f, 0.0f);
    glRotated(-5, 0, 0, 1);
    glRotated(spinAngle, 0, 1, 0);
    glEnable(GL_COLOR_MATERIAL);
    // The card's alpha of one half is ignored: blending is off, so the card is opaque.
    glDisable(GL_BLEND);
    glBegin(GL_QUADS);
    glNormal3f(0.0f, 0.0f, 1.0f);
    glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-2.5f, -3.5f, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(2.5f, -3.5f, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(2.5f, 3.5f, 0.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-2.5f, 3.5f, 0.0f);
    glEnd();

    // The glow: an additive copy turned back to face the viewer, largest when faint.
    glEnable(GL_BLEND);
    glRotated(-spinAngle, 0, 1, 0);
    const double g = glow;
    glBegin(GL_QUADS);
    glNormal3f(0.0f, 0.0f, 1.0f);
    glColor4f(1.0f, 1.0f, 1.0f, glow);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3d(g - 3.5, g - 4.5, 0.0);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3d(3.5 - g, g - 4.5, 0.0);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3d(3.5 - g, 4.5 - g, 0.0);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3d(g - 3.5, 4.5 - g, 0.0);
    glEnd();
    glDepthMask(GL_TRUE);
    glPopMatrix();
}

void CardScene::drawCubes(float seconds) {
    const float w = seconds + seconds;
    int k = 0;
    // No push or pop: each cube's depth offset adds to the ones before it.
    for (cursor = objects.get(); cursor; cursor = cursor->getNext()) {
        glTranslated(0, 0, 2 * std::cos(k + static_cast<double>(w)));
        cursor->object->draw(seconds);
        ++k;
    }
    cursor = objects.get();
}

void CardScene::load() {
    // Names from an earlier GL context would name other pictures in this one.
    background->texture = 0;
    for (unsigned i = 0; i <= kBannerSlot; ++i) {
        cardTextures[i] = 0;
    }
    loadTexture(background->fileName, show::kBackdropLoadFailure, background->texture);
    for (unsigned i = 0; i < kCardCount; ++i) {
        char fileName[256];
        std::snprintf(fileName, sizeof fileName, "%s%u%s", show::kCardPrefix, i, show::kCardSuffix);
        loadTexture(fileName, show::kImageLoadFailure, cardTextures[i]);
    }
    loadTexture(show::kCardBanner, show::kImageLoadFailure, cardTextures[kBannerSlot]);
}
