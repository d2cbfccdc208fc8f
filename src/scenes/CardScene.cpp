#include "scenes/CardScene.h"

CardScene::CardScene(float startSeconds, float durationSeconds) : Scene(startSeconds, durationSeconds) {}
