#pragma once

#include "timeline/Scene.h"

class BandRevealScene : public Scene {
public:
    BandRevealScene(float startSeconds, float durationSeconds);
};
