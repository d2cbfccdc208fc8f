/*
 * Turns a glBegin's vertices into ES primitives: quads become triangles, while triangles and lines
 * pass as whole primitives. A trailing unfinished primitive is dropped, and a mode not listed
 * yields nothing.
 */
#include "platform/web/fixedgl/ImmediateBatch.h"

#include "platform/web/fixedgl/FixedGl.h"

void ImmediateBatch::begin(GLenum mode) {
    mode_ = mode;
    vertices_.clear();
}

GLenum ImmediateBatch::drawMode() const {
    switch (mode_) {
    case fixedgl::kQuads:
    case GL_TRIANGLES:
        return GL_TRIANGLES;
    case GL_LINES:
        return GL_LINES;
    // end() sees GL_NONE and drops the vertices.
    default:
        return GL_NONE;
    }
}

void ImmediateBatch::finishInto(std::vector<Vertex>& out) const {
    switch (mode_) {
    case fixedgl::kQuads: quadsAsTriangles(out); break;
    case GL_TRIANGLES: whole(3, out); break;
    case GL_LINES: whole(2, out); break;
    default: break;
    }
}

void ImmediateBatch::quadsAsTriangles(std::vector<Vertex>& out) const {
    for (size_t q = 0; q + 4 <= vertices_.size(); q += 4) {
        // Corners a b c d give triangles abc and acd. With 6 vertices only q = 0 runs; the last 2
        // are dropped.
        for (size_t corner : {0, 1, 2, 0, 2, 3}) {
            out.push_back(vertices_[q + corner]);
        }
    }
}

void ImmediateBatch::whole(size_t perPrimitive, std::vector<Vertex>& out) const {
    // With 7 vertices and 3 a primitive, used is 6.
    const size_t used = vertices_.size() - vertices_.size() % perPrimitive;
    out.insert(out.end(), vertices_.begin(), vertices_.begin() + static_cast<std::ptrdiff_t>(used));
}
