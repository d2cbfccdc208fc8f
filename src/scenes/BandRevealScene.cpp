#include "scenes/BandRevealScene.h"

BandRevealScene::BandRevealScene(float startSeconds, float durationSeconds) : Scene(startSeconds, durationSeconds) {}
