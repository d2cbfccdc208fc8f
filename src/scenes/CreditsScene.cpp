#include "scenes/CreditsScene.h"

#include "platform/gl.h"

CreditsScene::CreditsScene(float startSeconds, float durationSeconds) : Scene(startSeconds, durationSeconds) {}

void CreditsScene::enter() {
    glDepthMask(GL_FALSE);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
}
