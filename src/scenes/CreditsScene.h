// The last scene: rippling grids under the greetings, then the credits.
#pragma once

#include "platform/gl.h"
#include "scenes/Scene.h"

class CreditsScene : public Scene {
public:
    CreditsScene(float startSeconds, float durationSeconds);

    void enter() override;
    void draw(float seconds) override;
    void load() override;

    // 2 by 2 atlases, shown before and from the scene's midpoint; 0 until a load succeeds.
    GLuint greetsTexture = 0;
    GLuint creditsTexture = 0;
    // Overlay atlas counter: show time times 32, truncated; bits 0 and 1 pick the cell.
    int frame = 0;

private:
    void drawGrids(float t) const;
    void drawOverlay(float t) const;
};
