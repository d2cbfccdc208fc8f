// Owns the five scenes of the show and switches from one to the next by the clock.
#pragma once

#include "show/ShowFacts.h"
#include "scenes/Scene.h"

#include <array>
#include <memory>

class Timeline {
public:
    static constexpr int kSceneCount = show::kSceneCount;

    Timeline();
    virtual ~Timeline();

    // Every scene's load, in show order.
    void loadAll();
    // One frame for show time `seconds`.
    void draw(float seconds);
    // Moves the whole schedule later by `seconds`.
    void shift(float seconds);

    std::array<std::unique_ptr<Scene>, kSceneCount> scenes;
    int current = 0;
};
