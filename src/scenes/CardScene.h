#pragma once

#include "timeline/Scene.h"

class CardScene : public Scene {
public:
    CardScene(float startSeconds, float durationSeconds);
};
