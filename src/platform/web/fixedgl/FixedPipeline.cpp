#include "platform/web/fixedgl/FixedPipeline.h"

#include "platform/web/fixedgl/FixedGl.h"
#include "platform/web/fixedgl/WideLines.h"

#include <cmath>
#include <cstddef>
#include <memory>

namespace {

std::unique_ptr<FixedPipeline>& instance() {
    static std::unique_ptr<FixedPipeline> pipeline;
    return pipeline;
}

bool (*lostCheck)() = nullptr;

void pointAttribute(GLuint index, GLint size, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
}

// Aliased lines are as wide as the width rounded to a whole pixel, and at least one.
float roundedWidth(float width) { return std::fmax(1.0f, std::round(width)); }

}  // namespace

FixedPipeline& FixedPipeline::current() {
    if (!instance()) {
        instance().reset(new FixedPipeline());
    }
    return *instance();
}

void FixedPipeline::releaseCurrent() {
    if (instance()) {
        instance()->release();
        instance().reset();
    }
}

void FixedPipeline::forgetCurrent() { instance().reset(); }

void FixedPipeline::setLostCheck(bool (*isLost)()) { lostCheck = isLost; }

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
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    pointAttribute(ShaderProgram::kPosition, 4, offsetof(Vertex, position));
    pointAttribute(ShaderProgram::kColor, 4, offsetof(Vertex, color));
    pointAttribute(ShaderProgram::kNormal, 3, offsetof(Vertex, normal));
    pointAttribute(ShaderProgram::kTexCoord, 2, offsetof(Vertex, texCoord));
    return true;
}

void FixedPipeline::release() {
    if (!objectsMade_) {
        return;
    }
    program_.release();
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void FixedPipeline::setMatrixMode(GLenum mode) {
    matrices_ = mode == fixedgl::kProjection ? &projection_ : &modelView_;
}

void FixedPipeline::vertex(float x, float y, float z) {
    const Vector4& c = state_.color;
    batch_.add({{x, y, z, 1.0f},
                {c.x, c.y, c.z, c.w},
                {state_.normal[0], state_.normal[1], state_.normal[2]},
                {state_.texCoord[0], state_.texCoord[1]}});
}

void FixedPipeline::end() {
    const GLenum mode = batch_.drawMode();
    const std::vector<Vertex> vertices = batch_.finish();
    const Matrix4 modelViewProjection = projection_.top() * modelView_.top();
    const float width = roundedWidth(state_.lineWidth);
    if (mode == GL_LINES && width > 1.0f) {
        // Already in clip space: drawn with an identity transform.
        draw(GL_TRIANGLES, WideLines(modelViewProjection, state_.viewport, width).triangles(vertices), Matrix4());
    } else if (mode != GL_NONE) {
        draw(mode, vertices, modelViewProjection);
    }
}

void FixedPipeline::draw(GLenum mode, const std::vector<Vertex>& vertices, const Matrix4& modelViewProjection) {
    // Drawn in a lost context, it would be thrown away.
    if (vertices.empty() || contextLost() || !makeObjects()) {
        return;
    }
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    program_.apply(state_, modelViewProjection, modelView_.top());
    glDrawArrays(mode, 0, static_cast<GLsizei>(vertices.size()));
}

void FixedPipeline::setColor(const Vector4& color) {
    state_.color = color;
    // With colour material on, the colour becomes the ambient and diffuse material, and stays
    // so after it is switched off.
    if (state_.colorMaterial) {
        state_.material.ambient = color;
        state_.material.diffuse = color;
    }
}

bool FixedPipeline::setCapability(GLenum capability, bool on) {
    if (LightState* l = light(capability)) {
        l->enabled = on;
    } else if (capability == GL_TEXTURE_2D) {
        state_.texturing = on;
    } else if (capability == fixedgl::kLighting) {
        state_.lighting = on;
    } else if (capability == fixedgl::kColorMaterial) {
        state_.colorMaterial = on;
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
    return name >= fixedgl::kLight0 && index < kLightCount ? &state_.lights[index] : nullptr;
}
