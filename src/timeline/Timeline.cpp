#include "timeline/Timeline.h"

#include "app/Projection.h"
#include "platform/gl.h"
#include "platform/hooks.h"
#include "scenes/BandRevealScene.h"
#include "scenes/CardScene.h"
#include "scenes/CreditsScene.h"
#include "scenes/SphereScene.h"
#include "scenes/TreeScene.h"

Timeline::Timeline() {
    // Each start is its own constant, equal as a float to the previous scene's end.
    scenes[0] = std::make_unique<BandRevealScene>(0.0f, 2.962f);
    scenes[1] = std::make_unique<SphereScene>(2.962f, 17.773f);
    scenes[2] = std::make_unique<CardScene>(20.735f, 11.772f);
    scenes[3] = std::make_unique<TreeScene>(32.507f, 17.848f);
    scenes[4] = std::make_unique<CreditsScene>(50.355f, 11.848f);
}

Timeline::~Timeline() = default;

void Timeline::loadAll() {
    hooks::StepMark mark(hooks::Step::LoadAll);
    for (auto& scene : scenes) {
        scene->load();
    }
}

void Timeline::draw(float seconds) {
    clearFrame();
    setPerspectiveProjection();
    glTranslatef(0.0f, 0.0f, -10.0f);
    // At most one switch per frame, so every scene is drawn at least once after a stall.
    if (seconds > scenes[current]->end) {
        scenes[current]->leave();
        ++current;
        if (current == kSceneCount) {
            PostQuitMessage(0);
            current = kSceneCount - 1;
            return;
        }
        scenes[current]->enter();
    }
    scenes[current]->draw(seconds);
}

void Timeline::shift(float seconds) {
    for (auto& scene : scenes) {
        scene->start = scene->start + seconds;
        scene->lastTime = scene->start;
        scene->end = scene->start + scene->duration;
    }
}
