#include "scenes/TreeScene.h"

TreeScene::TreeScene(float startSeconds, float durationSeconds) : Scene(startSeconds, durationSeconds) {}
