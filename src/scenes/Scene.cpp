/*
 * Stores the scene's times; lastTime begins at its start.
 */
#include "scenes/Scene.h"

Scene::Scene(float startSeconds, float durationSeconds)
    : start(startSeconds), end(startSeconds + durationSeconds), lastTime(startSeconds), duration(durationSeconds) {}
