// The vertices between glBegin and glEnd, each with the colour, normal and texture coordinate
// current when it was given (already transformed: see FixedPipeline), turned into what ES draws: triangles or line pairs. Quads are
// split along their first diagonal; an unfinished primitive at the end is dropped, as GL drops it.
#pragma once

#include <GLES3/gl3.h>

#include <cstddef>
#include <vector>

// Position in clip space; normal and eye position in eye space, for lighting.
struct Vertex {
    float position[4];
    float color[4];
    float normal[3];
    float texCoord[2];
    float eye[4];
};

class ImmediateBatch {
public:
    void begin(GLenum mode);
    void add(const Vertex& vertex) { vertices_.push_back(vertex); }
    // The primitive ES draws for the mode given to begin, or GL_NONE for a mode it does not know.
    GLenum drawMode() const;
    // The finished primitives, with quads as two triangles each, appended to `out`.
    void finishInto(std::vector<Vertex>& out) const;

private:
    void quadsAsTriangles(std::vector<Vertex>& out) const;
    void whole(std::size_t perPrimitive, std::vector<Vertex>& out) const;

    GLenum mode_ = GL_NONE;
    std::vector<Vertex> vertices_;
};
