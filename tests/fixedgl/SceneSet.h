// Small scenes in the GL 1.1 the show speaks, written once: SceneSet.cpp is compiled against
// desktop GL into namespace desktop and against the fixedgl layer into namespace es.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

constexpr int kSceneWidth = 160;
constexpr int kSceneHeight = 120;

struct SceneCase {
    const char* name;
    std::function<void()> draw;  // from a cleared frame and the show's initial state
};

namespace desktop {
const std::vector<SceneCase>& scenes();
// From a cleared frame: a quad, the pixels read back, a second quad in the same state (so the
// read comes in the middle of what could be one run). Returns the pixels read midway.
std::vector<uint8_t> drawReadingBackMidway();
std::string version();  // GL_VERSION of the context current
// The frame drawn so far, RGBA, bottom row first.
std::vector<uint8_t> readFrame();
void release();
}  // namespace desktop

namespace es {
const std::vector<SceneCase>& scenes();
std::vector<uint8_t> drawReadingBackMidway();
std::string version();  // GL_VERSION of the context current
std::vector<uint8_t> readFrame();
void release();
}  // namespace es
