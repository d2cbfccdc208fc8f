// The opening scene: the title picture uncovered from the top in five bands.
#pragma once

#include "platform/gl.h"
#include "scenes/Scene.h"

class BandRevealScene : public Scene {
public:
    BandRevealScene(float startSeconds, float durationSeconds);

    void draw(float seconds) override;
    void load() override;

    // The picture; 0 (no texture) until a load succeeds.
    GLuint texture = 0;
    // Bands uncovered in the frame drawn last, 0 to 5.
    int bandCount = 0;
    // Seconds into the scene at which bands 1 to 5 appear.
    float bandTimes[5];
};
