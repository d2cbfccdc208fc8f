#pragma once

#include "timeline/Scene.h"

class TreeScene : public Scene {
public:
    TreeScene(float startSeconds, float durationSeconds);
};
