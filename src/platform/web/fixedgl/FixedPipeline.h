// GL 1.1's fixed pipeline over OpenGL ES 3.0, for the current context: the state ES lacks, the
// two matrix stacks, the vertices of the open glBegin, and the program and buffer that draw
// them. One per process: the program draws in one context at a time.
//
// Primitives are not drawn at glEnd: each vertex is transformed as it is given (to clip space,
// and to eye space for lighting), and consecutive primitives drawn alike (the same ES primitive
// and shading) wait as one run, drawn with one upload and one draw call when something would
// change how they are drawn or what is read: an ES state change passed on, a clear, a
// read-back, a texture changed, the end of the frame. So a change of matrix, colour or line
// width alone never splits a run (lines of every width are drawn as triangles: WideLines). The ES objects are made at the first draw in a context that
// is not lost; while it is lost, the state is kept and nothing is drawn.
#pragma once

#include "platform/web/fixedgl/EsState.h"
#include "platform/web/fixedgl/FixedGl.h"
#include "platform/web/fixedgl/FixedState.h"
#include "platform/web/fixedgl/ImmediateBatch.h"
#include "platform/web/fixedgl/MatrixStack.h"
#include "platform/web/fixedgl/ShaderProgram.h"
#include "platform/web/fixedgl/StreamBuffer.h"

#include <GLES3/gl3.h>

#include <array>
#include <cstdint>
#include <vector>

class FixedPipeline {
public:
    // Made on first use, in the context current then.
    static FixedPipeline& current();
    // Draws what waits, deletes its ES objects while their context is still current, and
    // forgets all state.
    static void releaseCurrent();
    // Forgets all state and its ES objects, which went with their context, without deleting them.
    static void forgetCurrent();
    static void setLostCheck(bool (*isLost)());
    static const fixedgl::Counts& counts();

    FixedState& state() { return state_; }
    // For changing the current matrix.
    MatrixStack& matrices() {
        transformsStale_ = true;
        return *matrices_;
    }
    void setMatrixMode(GLenum mode);

    void begin(GLenum mode) { batch_.begin(mode); }
    void vertex(float x, float y, float z);
    void end();
    // Draws the primitives that wait, before ES state they depend on changes or pixels are read.
    void flush();
    // At the end of a frame, before it is shown.
    void endFrame();

    void setColor(const Vector4& color);
    // True for the switches kept here; the others are ES's own.
    bool setCapability(GLenum capability, bool on);
    void setLight(GLenum light, GLenum name, const GLfloat* values);
    // The ES state passed on: a change flushes first; setting what is set does nothing.
    EsState& es() { return es_; }

private:
    FixedPipeline();
    static bool contextLost();
    // Makes the ES objects if they are not made yet; false while the context is lost.
    bool makeObjects();
    void release();
    void updateTransforms();
    LightState* light(GLenum name);

    FixedState state_;
    MatrixStack modelView_;
    MatrixStack projection_;
    MatrixStack* matrices_ = &modelView_;
    bool transformsStale_ = true;
    Matrix4 modelViewProjection_;
    std::array<float, 9> normalMatrix_{};
    ImmediateBatch batch_;
    // The run waiting to be drawn: its ES primitive, its shading, its vertices.
    GLenum runMode_ = GL_NONE;
    ShadingState runShading_;
    std::vector<Vertex> run_;
    std::vector<Vertex> lines_;  // a glBegin's lines, before they become triangles
    EsState es_;
    ShaderProgram program_;
    StreamBuffer stream_;
    bool objectsMade_ = false;
};
