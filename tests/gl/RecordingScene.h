// A scene that writes down every call the Timeline makes on it, for the timeline and main
// loop tests. It paints the whole frame white when drawn, so a frame shows whether any scene
// drew into it.
#pragma once

#include "platform/gl.h"
#include "timeline/Timeline.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

struct SceneCall {
    std::string what;  // "load", "enter", "draw" or "leave", followed by the scene index
    float seconds = 0.0f;
    // What the scene saw of the GL when called.
    GLfloat modelviewZ = 0.0f;     // translation part of the modelview matrix
    GLfloat projectionW = 0.0f;    // element (3, 2) of the projection: -1 for a perspective
    GLboolean lighting = GL_FALSE;
    GLint depthFunc = 0;
};

class SceneRecord {
public:
    void add(const std::string& what, int index, float seconds) {
        SceneCall call;
        call.what = what + std::to_string(index);
        call.seconds = seconds;
        GLfloat matrix[16] = {};
        glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
        call.modelviewZ = matrix[14];
        glGetFloatv(GL_PROJECTION_MATRIX, matrix);
        call.projectionW = matrix[11];
        call.lighting = glIsEnabled(GL_LIGHTING);
        glGetIntegerv(GL_DEPTH_FUNC, &call.depthFunc);
        calls.push_back(call);
    }

    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const SceneCall& call : calls) {
            result.push_back(call.what);
        }
        return result;
    }

    int count(const std::string& what) const {
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [&](const SceneCall& call) { return call.what == what; }));
    }

    std::vector<SceneCall> calls;
};

class RecordingScene : public Scene {
public:
    RecordingScene(int index, const Scene& original, SceneRecord& record)
        : Scene(original.start, original.duration), index_(index), record_(record) {}

    void leave() override { record_.add("leave", index_, 0.0f); }
    void enter() override { record_.add("enter", index_, 0.0f); }
    void draw(float seconds) override {
        record_.add("draw", index_, seconds);
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    }
    void load() override { record_.add("load", index_, 0.0f); }

private:
    int index_;
    SceneRecord& record_;
};

// Puts recording scenes with the same schedule in place of the show's five.
inline void installRecordingScenes(Timeline& timeline, SceneRecord& record) {
    for (int i = 0; i < Timeline::kSceneCount; ++i) {
        timeline.scenes[i] = std::make_unique<RecordingScene>(i, *timeline.scenes[i], record);
    }
}
