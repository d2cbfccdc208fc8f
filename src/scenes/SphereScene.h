#pragma once

#include "timeline/Scene.h"

class SphereScene : public Scene {
public:
    SphereScene(float startSeconds, float durationSeconds);
};
