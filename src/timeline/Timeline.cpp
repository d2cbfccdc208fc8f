/*
 * Builds the five scenes from the show's schedule table, loads them in show order, and on each
 * frame clears the screen, sets the projection and draws whichever scene the clock has reached.
 * The clock moves the current scene forward by at most one per call, calling leave on the old
 * scene and enter on the new one. After the last scene ends it posts a quit message. shift moves
 * every scene's start, end and lastTime together.
 */
#include "timeline/Timeline.h"

#include "show/Projection.h"
#include "platform/gl.h"
#include "platform/hooks.h"
#include "scenes/BandRevealScene.h"
#include "scenes/CardScene.h"
#include "scenes/CreditsScene.h"
#include "scenes/SphereScene.h"
#include "scenes/TreeScene.h"

Timeline::Timeline() {
    using show::kScenes;
    // Each slot takes the kScenes entry with the same index, so the table order and this order
    // must agree.
    scenes[0] = std::make_unique<BandRevealScene>(kScenes[0].start, kScenes[0].duration);
    scenes[1] = std::make_unique<SphereScene>(kScenes[1].start, kScenes[1].duration);
    scenes[2] = std::make_unique<CardScene>(kScenes[2].start, kScenes[2].duration);
    scenes[3] = std::make_unique<TreeScene>(kScenes[3].start, kScenes[3].duration);
    scenes[4] = std::make_unique<CreditsScene>(kScenes[4].start, kScenes[4].duration);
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
            // Clamping keeps later calls indexing a valid scene, and the early return skips
            // drawing on the quitting frame.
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
        // end is rebuilt from duration so the switch test in draw follows the shifted schedule.
        scene->end = scene->start + scene->duration;
    }
}
