// The second part of the show: four spinning cubes around a wobbling sphere over a
// background picture; after 9.849 s into the scene the group rushes at the viewer.
#pragma once

#include "geometry/Backdrop.h"
#include "geometry/ObjectList.h"
#include "scenes/Scene.h"

#include <memory>

class SphereScene : public Scene {
public:
    SphereScene(float startSeconds, float durationSeconds);
    ~SphereScene() override;

    void draw(float seconds) override;
    void load() override;

    // Cubes 1 to 4, then the sphere, in drawing order.
    std::unique_ptr<ObjectList> objects;
    // Walks the list while drawing; back at the head between draws.
    ObjectList* cursor = nullptr;
    std::unique_ptr<Backdrop> background;
};
