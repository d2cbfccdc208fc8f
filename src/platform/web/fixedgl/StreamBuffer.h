// The one vertex buffer the layer draws from, with its vertex array: each run of primitives is
// written after the runs already drawn this frame, and the next frame starts again at its
// beginning, so a frame uploads each vertex once and allocates nothing. A frame that needs more
// room gets a buffer twice as large (the runs drawn before stay drawn from the old storage).
#pragma once

#include "platform/web/fixedgl/ImmediateBatch.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <vector>

class StreamBuffer {
public:
    // Makes the vertex array and buffer and leaves them bound.
    void make();
    void release();
    // Uploads the vertices after the frame's others; returns the index of the first.
    GLint append(const std::vector<Vertex>& vertices);
    void startFrame() { used_ = 0; }

private:
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
    size_t capacity_ = 0;  // in vertices
    size_t used_ = 0;
};
