/*
 * Builds GL fixtures for the scene tests: textures filled from a colour function, the frame set-up
 * the timeline does before a scene draws, an orthographic frame whose feedback output is turned
 * back into scene units, and a scratch working folder. captureFeedback inverts the mapping that
 * setFeedbackProjection sets up, so a test has to call both with the same extent or the returned
 * coordinates are scaled wrongly. InEmptyFolder changes the process-wide working directory in its
 * constructor, and its destructor restores the earlier one and deletes the folder, so two
 * instances must end in the reverse order from their start.
 */
#include "gl/SceneFixtures.h"

#include "show/Projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

GLuint makeTexture(int width, int height, const std::function<Rgb(int x, int y)>& colourAt) {
    std::vector<uint8_t> texels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Rgb colour = colourAt(x, y);
            texels.push_back(static_cast<uint8_t>(colour.r));
            texels.push_back(static_cast<uint8_t>(colour.g));
            texels.push_back(static_cast<uint8_t>(colour.b));
        }
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Rows of 3-byte texels need not be a multiple of 4 bytes (width 5 makes 15), so unpacking
    // uses alignment 1 and then returns to GL's default of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows were packed from y = 0, which GL takes as the bottom row.
    glTexImage2D(GL_TEXTURE_2D, 0, 3, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    return name;
}

GLuint makeAtlas(const std::array<Rgb, 4>& cells) {
    // Column half plus twice the row half picks the cell: x = 40, y = 10 gives cell 1, lower
    // right.
    return makeTexture(64, 64, [&cells](int x, int y) { return cells[(x >= 32 ? 1 : 0) + (y >= 32 ? 2 : 0)]; });
}

void beginTimelineFrame() {
    clearFrame();
    setPerspectiveProjection();
    glTranslatef(0.0f, 0.0f, -10.0f);
}

void setFeedbackProjection(double extent) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Equal limits on all three axes let captureFeedback apply the same extent to x, y and z.
    glOrtho(-extent, extent, -extent, extent, -extent, extent);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

std::vector<FeedbackPrimitive> captureFeedback(double extent, const std::function<void()>& draw) {
    std::vector<GLfloat> buffer(1 << 20);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint used = glRenderMode(GL_RENDER);
    EXPECT_GE(used, 0) << "feedback buffer overflow";

    GLdouble viewport[4] = {0, 0, 0, 0};
    glGetDoublev(GL_VIEWPORT, viewport);
    auto vertexAt = [&](GLint at) {
        FeedbackVertex v;
        // Undoes the viewport transform and then the projection. Example: extent 4, viewport x 0
        // and width 640, window x 480 gives (0.75 * 2 - 1) * 4 = 2.
        v.x = ((buffer[at] - viewport[0]) / viewport[2] * 2.0 - 1.0) * extent;
        v.y = ((buffer[at + 1] - viewport[1]) / viewport[3] * 2.0 - 1.0) * extent;
        // The projection maps z = extent to depth 0 and z = -extent to depth 1.
        v.z = (1.0 - 2.0 * buffer[at + 2]) * extent;
        v.r = buffer[at + 3];
        v.g = buffer[at + 4];
        v.b = buffer[at + 5];
        v.a = buffer[at + 6];
        return v;
    };
    constexpr GLint kVertexSize = 7;

    std::vector<FeedbackPrimitive> primitives;
    for (GLint at = 0; at < used;) {
        const auto token = static_cast<GLint>(buffer[at]);
        FeedbackPrimitive primitive;
        // Line tokens always carry two vertices, 1 + 2 * 7 = 15 floats in all; polygon tokens
        // carry their own count.
        if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            primitive.line = true;
            primitive.vertices = {vertexAt(at + 1), vertexAt(at + 1 + kVertexSize)};
            at += 1 + 2 * kVertexSize;
        } else if (token == GL_POLYGON_TOKEN) {
            const auto count = static_cast<GLint>(buffer[at + 1]);
            for (GLint i = 0; i < count; ++i) {
                primitive.vertices.push_back(vertexAt(at + 2 + i * kVertexSize));
            }
            at += 2 + count * kVertexSize;
        } else {
            ADD_FAILURE() << "unexpected feedback token " << buffer[at];
            break;
        }
        primitives.push_back(primitive);
    }
    return primitives;
}

// Rounds to nearest, e.g. 0.5 * 255 = 127.5 becomes 128.
int channel(double value) { return static_cast<int>(std::lround(value * 255.0)); }

InEmptyFolder::InEmptyFolder() {
    // mkdtemp rewrites the X characters in place, so the template has to be a writable array.
    char name[] = "/tmp/vesko-scene-XXXXXX";
    const char* made = mkdtemp(name);
    EXPECT_NE(made, nullptr);
    folder_ = made ? made : "/nonexistent";
    // Saved before changing directory so the destructor can go back.
    previous_ = std::filesystem::current_path().string();
    std::filesystem::current_path(folder_);
}

InEmptyFolder::~InEmptyFolder() {
    // Leaves the folder before removing it; the error_code overload keeps the destructor from
    // throwing.
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}
