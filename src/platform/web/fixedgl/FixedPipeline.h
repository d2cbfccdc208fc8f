// GL 1.1's fixed pipeline over OpenGL ES 3.0, for the current context: the state ES lacks,
// the two matrix stacks, the vertices of the open glBegin, and the program and buffer that
// draw them at glEnd. One per process: the program draws in one context at a time. The ES
// objects are made at the first draw in a context that is not lost; while it is lost, the
// state is kept and nothing is drawn.
#pragma once

#include "platform/web/fixedgl/FixedState.h"
#include "platform/web/fixedgl/ImmediateBatch.h"
#include "platform/web/fixedgl/MatrixStack.h"
#include "platform/web/fixedgl/ShaderProgram.h"

#include <GLES3/gl3.h>

class FixedPipeline {
public:
    // Made on first use, in the context current then.
    static FixedPipeline& current();
    // Deletes its ES objects while their context is still current, and forgets all state.
    static void releaseCurrent();
    // Forgets all state and its ES objects, which went with their context, without deleting them.
    static void forgetCurrent();
    static void setLostCheck(bool (*isLost)());

    FixedState& state() { return state_; }
    MatrixStack& matrices() { return *matrices_; }
    void setMatrixMode(GLenum mode);

    void begin(GLenum mode) { batch_.begin(mode); }
    void vertex(float x, float y, float z);
    void end();

    void setColor(const Vector4& color);
    // True for the switches kept here; the others are ES's own.
    bool setCapability(GLenum capability, bool on);
    void setLight(GLenum light, GLenum name, const GLfloat* values);

private:
    FixedPipeline();
    static bool contextLost();
    // Makes the ES objects if they are not made yet; false while the context is lost.
    bool makeObjects();
    void release();
    void draw(GLenum mode, const std::vector<Vertex>& vertices, const Matrix4& modelViewProjection);
    LightState* light(GLenum name);

    FixedState state_;
    MatrixStack modelView_;
    MatrixStack projection_;
    MatrixStack* matrices_ = &modelView_;
    ImmediateBatch batch_;
    ShaderProgram program_;
    bool objectsMade_ = false;
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
};
