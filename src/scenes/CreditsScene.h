// The last scene: rippling grids under the greetings, then the credits.
#pragma once

#include "timeline/Scene.h"

class CreditsScene : public Scene {
public:
    CreditsScene(float startSeconds, float durationSeconds);

    void enter() override;
};
