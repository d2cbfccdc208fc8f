#include "platform/web/fixedgl/FixedPipeline.h"

#include "platform/web/fixedgl/FixedGl.h"
#include "platform/web/fixedgl/WideLines.h"

#include <cmath>
#include <memory>

namespace {

std::unique_ptr<FixedPipeline>& instance() {
    static std::unique_ptr<FixedPipeline> pipeline;
    return pipeline;
}

bool (*lostCheck)() = nullptr;

fixedgl::Counts drawCounts;

// Aliased lines are as wide as the width rounded to a whole pixel, and at least one.
float roundedWidth(float width) { return std::fmax(1.0f, std::round(width)); }

void copy(const Vector4& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
    out[3] = v.w;
}

}  // namespace

FixedPipeline& FixedPipeline::current() {
    if (!instance()) {
        instance().reset(new FixedPipeline());
    }
    return *instance();
}

void FixedPipeline::releaseCurrent() {
    if (instance()) {
        instance()->flush();
        instance()->release();
        instance().reset();
    }
}

void FixedPipeline::forgetCurrent() { instance().reset(); }

void FixedPipeline::setLostCheck(bool (*isLost)()) { lostCheck = isLost; }

const fixedgl::Counts& FixedPipeline::counts() { return drawCounts; }

bool FixedPipeline::contextLost() { return lostCheck != nullptr && lostCheck(); }

// A lost context answers no query: its viewport is learnt once it is back and forgotten.
FixedPipeline::FixedPipeline() {
    if (!contextLost()) {
        glGetIntegerv(GL_VIEWPORT, state_.viewport.data());
    }
}

// WebGL makes no object in a lost context, and some of the calls that would fill one in throw.
bool FixedPipeline::makeObjects() {
    if (objectsMade_) {
        return true;
    }
    if (contextLost()) {
        return false;
    }
    objectsMade_ = true;
    program_.build();
    stream_.make();
    return true;
}

void FixedPipeline::release() {
    if (!objectsMade_) {
        return;
    }
    program_.release();
    stream_.release();
}

void FixedPipeline::setMatrixMode(GLenum mode) {
    matrices_ = mode == fixedgl::kProjection ? &projection_ : &modelView_;
}

void FixedPipeline::updateTransforms() {
    modelViewProjection_ = projection_.top() * modelView_.top();
    normalMatrix_ = modelView_.top().normalMatrix();
    transformsStale_ = false;
}

// The vertex as the shader takes it: in clip space, and, while lighting is on (no matrix can
// change inside glBegin), with its eye position and its normal turned into eye space.
void FixedPipeline::vertex(float x, float y, float z) {
    if (transformsStale_) {
        updateTransforms();
    }
    const Vector4 object{x, y, z, 1.0f};
    Vertex v{};
    copy(modelViewProjection_ * object, v.position);
    copy(state_.color, v.color);
    v.texCoord[0] = state_.texCoord[0];
    v.texCoord[1] = state_.texCoord[1];
    if (state_.shading.lighting) {
        copy(modelView_.top() * object, v.eye);
        const std::array<float, 9>& n = normalMatrix_;
        for (int row = 0; row < 3; ++row) {
            v.normal[row] = n[row] * state_.normal[0] + n[3 + row] * state_.normal[1] + n[6 + row] * state_.normal[2];
        }
    }
    batch_.add(v);
}

void FixedPipeline::end() {
    const GLenum mode = batch_.drawMode();
    if (mode == GL_NONE) {
        return;
    }
    // Every line is drawn as triangles, one pixel wide or more, so that a tree of segments of
    // changing widths stays one run.
    const bool lines = mode == GL_LINES;
    const GLenum drawn = lines ? GL_TRIANGLES : mode;
    if (!run_.empty() && (drawn != runMode_ || !sameShading(state_.shading, runShading_))) {
        flush();
    }
    if (run_.empty()) {
        runMode_ = drawn;
        runShading_ = state_.shading;
    }
    if (lines) {
        lines_.clear();
        batch_.finishInto(lines_);
        WideLines(state_.viewport, roundedWidth(state_.lineWidth)).addTriangles(lines_, run_);
    } else {
        batch_.finishInto(run_);
    }
}

void FixedPipeline::flush() {
    if (run_.empty()) {
        return;
    }
    // Drawn in a lost context, it would be thrown away.
    if (!contextLost() && makeObjects()) {
        stream_.upload(run_);
        drawCounts.uniformUpdates += program_.apply(runShading_) ? 1 : 0;
        glDrawArrays(runMode_, 0, static_cast<GLsizei>(run_.size()));
        ++drawCounts.drawCalls;
        ++drawCounts.uploads;
        drawCounts.uploadedBytes += run_.size() * sizeof(Vertex);
    }
    run_.clear();
}

void FixedPipeline::endFrame() { flush(); }

void FixedPipeline::setColor(const Vector4& color) {
    state_.color = color;
    // With colour material on, the colour becomes the ambient and diffuse material, and stays
    // so after it is switched off.
    if (state_.shading.colorMaterial) {
        state_.shading.material.ambient = color;
        state_.shading.material.diffuse = color;
    }
}

bool FixedPipeline::setCapability(GLenum capability, bool on) {
    ShadingState& shading = state_.shading;
    if (LightState* l = light(capability)) {
        l->enabled = on;
    } else if (capability == GL_TEXTURE_2D) {
        shading.texturing = on;
    } else if (capability == fixedgl::kLighting) {
        shading.lighting = on;
    } else if (capability == fixedgl::kColorMaterial) {
        shading.colorMaterial = on;
        setColor(state_.color);
    } else {
        return false;
    }
    return true;
}

void FixedPipeline::setLight(GLenum name, GLenum parameter, const GLfloat* v) {
    LightState* l = light(name);
    if (l == nullptr) {
        return;
    }
    const Vector4 value{v[0], v[1], v[2], v[3]};
    switch (parameter) {
    case fixedgl::kAmbient: l->ambient = value; break;
    case fixedgl::kDiffuse: l->diffuse = value; break;
    case fixedgl::kSpecular: l->specular = value; break;
    case fixedgl::kPosition: l->position = modelView_.top() * value; break;
    default: break;
    }
}

LightState* FixedPipeline::light(GLenum name) {
    const GLenum index = name - fixedgl::kLight0;
    return name >= fixedgl::kLight0 && index < kLightCount ? &state_.shading.lights[index] : nullptr;
}
