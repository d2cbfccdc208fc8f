// The fixed GL state that initGl sets, the two projection helpers and resize, read back from
// real Mesa.
#include "support/GlWindow.h"
#include "support/MessageLog.h"

#include "show/Projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using Values = std::vector<double>;

// Fills the buffer with -7 first, so that a query that writes nothing shows up as -7 rather than
// as a plausible 0. Only the first count values are returned, and count must be at most 4.
Values floats(GLenum name, int count) {
    GLfloat read[4] = {-7, -7, -7, -7};
    glGetFloatv(name, read);
    return Values(read, read + count);
}

// Uses the same -7 sentinel as floats. It wraps the single integer in a one-element vector of
// doubles so it compares with the same expected lists as the float reads.
Values integer(GLenum name) {
    GLint read = -7;
    glGetIntegerv(name, &read);
    return {static_cast<double>(read)};
}

// Gives 1.0 or 0.0, so a capability compares with an expected list such as {1} or {0}.
Values enabled(GLenum capability) { return {glIsEnabled(capability) ? 1.0 : 0.0}; }

// Always reads light 0, the only light the fixed state covers, and always returns all four
// components.
Values light(GLenum parameter) {
    GLfloat read[4] = {-7, -7, -7, -7};
    glGetLightfv(GL_LIGHT0, parameter, read);
    return Values(read, read + 4);
}

void setLight(GLenum parameter, GLfloat a, GLfloat b, GLfloat c, GLfloat d) {
    const GLfloat values[] = {a, b, c, d};
    glLightfv(GL_LIGHT0, parameter, values);
}

// One row of the fixed state. The name labels failures through SCOPED_TRACE, and expected is
// compared with exact equality. That works because every expected value, such as 0, 1 or an enum,
// is exactly representable as both a float and a double.
struct StateEntry {
    const char* name;
    std::function<Values()> read;
    Values expected;
    // Sets the entry to something else, to show that initGl writes it; null for the switches
    // initGl leaves as a new context has them.
    std::function<void()> spoil;
};

// Built once, on the first call. The lambdas touch the GL only when they are invoked, so building
// the table needs no current context.
const std::vector<StateEntry>& fixedState() {
    static const std::vector<StateEntry> entries = {
        {"clear colour", [] { return floats(GL_COLOR_CLEAR_VALUE, 4); }, {0, 0, 0, 0},
         [] { glClearColor(0.2f, 0.3f, 0.4f, 0.5f); }},
        {"blend source", [] { return integer(GL_BLEND_SRC); }, {GL_SRC_ALPHA}, [] { glBlendFunc(GL_ONE, GL_ZERO); }},
        {"blend destination", [] { return integer(GL_BLEND_DST); }, {GL_ONE}, [] { glBlendFunc(GL_ONE, GL_ZERO); }},
        {"clear depth", [] { return floats(GL_DEPTH_CLEAR_VALUE, 1); }, {1}, [] { glClearDepth(0.25); }},
        {"depth test", [] { return enabled(GL_DEPTH_TEST); }, {1}, [] { glDisable(GL_DEPTH_TEST); }},
        {"depth function", [] { return integer(GL_DEPTH_FUNC); }, {GL_LEQUAL}, [] { glDepthFunc(GL_GREATER); }},
        {"perspective hint", [] { return integer(GL_PERSPECTIVE_CORRECTION_HINT); }, {GL_NICEST},
         [] { glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST); }},
        // Read back in eye coordinates: set under the identity modelview, it shines along the view axis.
        {"light position", [] { return light(GL_POSITION); }, {0, 0, 1, 0},
         [] { setLight(GL_POSITION, 1, 2, 3, 1); }},
        {"light ambient", [] { return light(GL_AMBIENT); }, {0, 0, 0, 0},
         [] { setLight(GL_AMBIENT, 0.5f, 0.5f, 0.5f, 1); }},
        {"light diffuse", [] { return light(GL_DIFFUSE); }, {1, 1, 1, 1},
         [] { setLight(GL_DIFFUSE, 0.1f, 0.2f, 0.3f, 0.4f); }},
        {"light specular", [] { return light(GL_SPECULAR); }, {1, 1, 1, 1},
         [] { setLight(GL_SPECULAR, 0.1f, 0.2f, 0.3f, 0.4f); }},
        {"light 0 on", [] { return enabled(GL_LIGHT0); }, {1}, [] { glDisable(GL_LIGHT0); }},
        {"lighting on", [] { return enabled(GL_LIGHTING); }, {1}, [] { glDisable(GL_LIGHTING); }},
        {"texturing off", [] { return enabled(GL_TEXTURE_2D); }, {0}, nullptr},
        {"colour material off", [] { return enabled(GL_COLOR_MATERIAL); }, {0}, nullptr},
        {"blending off", [] { return enabled(GL_BLEND); }, {0}, nullptr},
    };
    return entries;
}

// With onlyWritten set, entries without a spoil are skipped, because nothing changed them and
// reading them proves nothing about initGl. The final error check catches an invalid query among
// the reads, and also any error left pending by earlier calls.
void expectFixedState(bool onlyWritten) {
    for (const StateEntry& entry : fixedState()) {
        if (onlyWritten && !entry.spoil) {
            continue;
        }
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(entry.read(), entry.expected);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(InitGl, SetsTheFixedStateInTheFirstContext) {
    MessageLog messages;
    GlWindow gl(true);
    expectFixedState(false);
}

// Destroying the window and toggling creates a new context, which starts from GL defaults. The
// checks therefore only pass if the toggle path runs initGl again.
TEST(InitGl, SetsTheFixedStateAgainInTheContextOfAToggle) {
    MessageLog messages;
    GlWindow gl(true);
    Application& app = gl.application();
    app.destroyWindow();
    ASSERT_TRUE(app.toggleFullscreen());
    expectFixedState(false);
}

// Each spoil moves its entry away from the expected value, so every checked entry passes only if
// initGl wrote it.
TEST(InitGl, WritesEveryEntryWhateverItWasBefore) {
    MessageLog messages;
    GlWindow gl(false);
    for (const StateEntry& entry : fixedState()) {
        if (entry.spoil) {
            entry.spoil();
        }
    }
    gl.application().initGl();  // true whatever it did: the state read back is what it did
    expectFixedState(true);
}

using Matrix = std::vector<double>;

// Reads the 16 elements in the GL's column-major order, which is the same layout the helpers below
// build.
Matrix matrix(GLenum name) {
    GLdouble read[16];
    glGetDoublev(name, read);
    return Matrix(read, read + 16);
}

// Column-major, as the GL stores them.
Matrix identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

// The glOrtho matrix in column-major order. For example, (-1, 1, -1, 1, 1, 2) gives a diagonal of
// 1, 1, -2 and a z translation of -(2 + 1) / (2 - 1) = -3.
Matrix orthographic(double l, double r, double b, double t, double n, double f) {
    return {2 / (r - l), 0, 0, 0, 0, 2 / (t - b), 0, 0, 0, 0, -2 / (f - n), 0,
            -(r + l) / (r - l), -(t + b) / (t - b), -(f + n) / (f - n), 1};
}

// The gluPerspective matrix. Degrees times pi / 360 is half the field of view in radians. For
// example, fovy 60 gives cot = 1 / tan(30°) ≈ 1.732. With aspect 800/600 the first element is ≈
// 1.299, and with n = 0.5 and f = 200 the two depth terms are ≈ -1.005 and ≈ -1.0025.
Matrix perspective(double fovyDegrees, double aspect, double n, double f) {
    const double pi = std::acos(-1.0);
    double cot = 1.0 / std::tan(fovyDegrees * pi / 360.0);
    return {cot / aspect, 0, 0, 0, 0, cot, 0, 0, 0, 0, (f + n) / (n - f), -1, 0, 0, 2 * f * n / (n - f), 0};
}

// The tolerance is relative for large elements and an absolute 1e-5 for elements under 1 in size.
// A size mismatch stops the check before any indexing happens.
void expectMatrixNear(const Matrix& actual, const Matrix& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-5 * std::max(1.0, std::fabs(expected[i]))) << "element " << i;
    }
}

// Leaves the projection current with a nonsense matrix and a moved modelview with one matrix
// pushed below it, whose translation is (1, 2, 3).
void spoilMatrices() {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(1, 2, 3);
    // The push copies the translated matrix, so the rotation applies only to the top. The matrix
    // below keeps the bare (1, 2, 3) translation.
    glPushMatrix();
    glRotated(30, 0, 1, 0);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glScaled(3, 5, 7);
}

// A depth of 2 shows the helper reset the top matrix without pushing or popping. This check pops
// the stack, so it must be the last thing a test does with the modelview.
void expectModelviewResetWithPushedMatrixKept() {
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    expectMatrixNear(matrix(GL_MODELVIEW_MATRIX), identity());
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    ASSERT_EQ(depth, 2) << "the caller's pushed matrix is gone";
    glPopMatrix();
    Matrix pushed = matrix(GL_MODELVIEW_MATRIX);
    // Elements 12 to 14 are the translation column in column-major order.
    EXPECT_EQ((Matrix{pushed[12], pushed[13], pushed[14]}), (Matrix{1, 2, 3}));
}

// Near plane 1 and far plane 2 give the z scale of -2 and the z offset of -3 traced at
// orthographic.
TEST(Projection, OrthoIsTheUnitSquareBetweenDepthsOneAndTwo) {
    GlWindow gl(false);
    spoilMatrices();
    setOrthoProjection();
    glMatrixMode(GL_PROJECTION);
    expectMatrixNear(matrix(GL_PROJECTION_MATRIX), orthographic(-1, 1, -1, 1, 1, 2));
    glMatrixMode(GL_MODELVIEW);
    expectModelviewResetWithPushedMatrixKept();
}

// The height and the viewport height differ only when resize changes the height, as with the zero
// height in the cases below.
struct ClientSize {
    int width;
    int height;
    int viewportHeight;  // what resize makes of the height
};

class PerspectiveForSize : public ::testing::TestWithParam<ClientSize> {};

TEST_P(PerspectiveForSize, FollowsTheViewportOfTheLastResize) {
    const ClientSize& size = GetParam();
    GlWindow gl(false);
    gl.application().resize(size.width, size.height);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ((std::vector<GLint>(viewport, viewport + 4)),
              (std::vector<GLint>{0, 0, size.width, size.viewportHeight}));
    EXPECT_EQ(viewportWidth, size.width);
    EXPECT_EQ(viewportHeight, size.viewportHeight);

    spoilMatrices();
    setPerspectiveProjection();
    glMatrixMode(GL_PROJECTION);
    Matrix projection = matrix(GL_PROJECTION_MATRIX);
    for (double element : projection) {
        // Checked before the comparison, so an infinite aspect from a zero height fails here
        // clearly instead of as a row of near misses.
        ASSERT_TRUE(std::isfinite(element));
    }
    // The expected aspect uses the viewport height. With 800 by 0 that is 800 / 1 = 800, not a
    // division by zero.
    expectMatrixNear(projection, perspective(60, double(size.width) / size.viewportHeight, 0.5, 200));
    glMatrixMode(GL_MODELVIEW);
    expectModelviewResetWithPushedMatrixKept();
}

// The aspects are 4/3 and 1.6 for the ordinary sizes, 800 where a zero height becomes 1, and 1 for
// the smallest window.
INSTANTIATE_TEST_SUITE_P(Sizes, PerspectiveForSize,
                         ::testing::Values(ClientSize{800, 600, 600}, ClientSize{640, 400, 400},
                                           ClientSize{800, 0, 1}, ClientSize{1, 1, 1}));

}  // namespace
