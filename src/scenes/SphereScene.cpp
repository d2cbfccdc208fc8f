#include "scenes/SphereScene.h"

SphereScene::SphereScene(float startSeconds, float durationSeconds) : Scene(startSeconds, durationSeconds) {}
