// The full-window picture drawn with real Mesa: what it shows and the state it leaves.
#include "show/Projection.h"
#include "show/ShowFacts.h"
#include "geometry/Backdrop.h"
#include "support/GlWindow.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

// A 2x2 picture, one colour per corner, row 0 at the bottom.
GLuint cornerTexture() {
    const unsigned char texels[] = {
        255, 0,   0,   0,   255, 0,    // bottom: red, green
        0,   0,   255, 255, 255, 255,  // top: blue, white
    };
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Each texel row is 6 bytes, not a multiple of 4, so unpacking must use alignment 1 or the
    // second row would be read from byte 8 instead of byte 6.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, texels);
    // Puts back the default alignment of 4 so the draw under test starts from the usual unpack
    // state.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Nearest filtering keeps each quarter of the window a single pure corner colour, so the pixel
    // checks below can be exact.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    return name;
}

float depthAt(int x, int y) {
    float depth = -1;
    // Finish first so the read sees everything drawn; the -1 start value makes a failed read
    // obvious, since a valid depth lies in 0..1.
    glFinish();
    glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    return depth;
}

struct Before {
    const char* name;
    bool lighting;
    bool texturing;
    GLboolean depthWrites;
};

void PrintTo(const Before& row, std::ostream* out) { *out << row.name; }

class BackdropDraw : public ::testing::TestWithParam<Before> {};

// Each row sets lighting, texturing, depth writes, both matrices and the colour to something else;
// every row must end with the same picture and the same state.
TEST_P(BackdropDraw, FillsTheFrameWritesNoDepthAndLeavesItsState) {
    GlWindow gl;
    const Before& row = GetParam();
    Backdrop backdrop(show::kSphereBackdrop);
    backdrop.texture = cornerTexture();
    glClearColor(0, 0, 0, 0);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    // With the depth buffer cleared to 1.0, the check at the centre shows the draw left the depth
    // buffer as it was cleared.
    glDepthFunc(GL_LEQUAL);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    row.lighting ? glEnable(GL_LIGHTING) : glDisable(GL_LIGHTING);
    row.texturing ? glEnable(GL_TEXTURE_2D) : glDisable(GL_TEXTURE_2D);
    glDepthMask(row.depthWrites);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1, 1, -1, 1, 1, 3);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(2, 3, -4);
    // A grey current colour would darken the texels if the draw kept it, so exact 255 values prove
    // the draw sets its own colour.
    glColor3d(0.2, 0.2, 0.2);

    backdrop.draw(12.5f);

    const int w = GlWindow::kWidth;
    const int h = GlWindow::kHeight;
    // gl.pixel counts rows from the bottom, so the texture's bottom row (red, green) must appear
    // along the bottom of the window, unflipped.
    EXPECT_EQ(gl.pixel(5, 5), (Rgb{255, 0, 0}));
    EXPECT_EQ(gl.pixel(w - 5, 5), (Rgb{0, 255, 0}));
    EXPECT_EQ(gl.pixel(5, h - 5), (Rgb{0, 0, 255}));
    EXPECT_EQ(gl.pixel(w - 5, h - 5), (Rgb{255, 255, 255}));
    EXPECT_EQ(depthAt(w / 2, h / 2), 1.0f);

    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_EQ(depthWrites, GL_TRUE);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);

    std::array<double, 16> m{};
    glGetDoublev(GL_MODELVIEW_MATRIX, m.data());
    EXPECT_EQ(m, (std::array<double, 16>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
    // 60-degree perspective over the window's aspect, near 0.5, far 200.
    glGetDoublev(GL_PROJECTION_MATRIX, m.data());
    // 1 / tan(30 degrees) is about 1.732, half of the 60-degree field.
    const double focal = 1 / std::tan(30 * std::acos(-1.0) / 180);
    EXPECT_NEAR(m[5], focal, 1e-6);
    // m[0] is focal / aspect, which is focal * h / w.
    EXPECT_NEAR(m[0], focal * h / w, 1e-6);
    // For near 0.5 and far 200, m[10] = -(200 + 0.5) / (200 - 0.5) and m[14] = -2 * 200 * 0.5 /
    // 199.5.
    EXPECT_NEAR(m[10], -200.5 / 199.5, 1e-6);
    EXPECT_NEAR(m[14], -200.0 / 199.5, 1e-6);
    EXPECT_EQ(m[11], -1.0);
    EXPECT_EQ(m[15], 0.0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(
    StateBefore, BackdropDraw,
    ::testing::Values(Before{"AsAfterStartUp", true, false, GL_TRUE},
                      Before{"EverythingTheOtherWay", false, true, GL_FALSE}),
    [](const ::testing::TestParamInfo<Before>& row) { return std::string(row.param.name); });

// With no texture set, nothing is drawn over the cleared black frame, but lighting and texturing
// are still reset.
TEST(BackdropDraw, WithoutAPictureLeavesTheClearedFrameAndTheSameState) {
    GlWindow gl;
    Backdrop backdrop(show::kSphereBackdrop);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);

    backdrop.draw(0.0f);

    EXPECT_EQ(gl.pixel(GlWindow::kWidth / 2, GlWindow::kHeight / 2), (Rgb{0, 0, 0}));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
}

}  // namespace
