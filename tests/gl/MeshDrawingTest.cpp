// Meshes drawn with real Mesa: GL state left behind, what reaches GL (feedback mode), and
// the per-draw animation of cubes and spheres.
#include "geometry/Cube.h"
#include "geometry/WobbleSphere.h"
#include "support/GlWindow.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// The shared animation values as the program starts, before any test has drawn.
const float kCubeSpinAtStart = cubeSpin;
// Captured before any test runs; the animation tests assert these starting values and put the
// shared globals back to them, because earlier tests may already have advanced them.
const float kSphereSpinAtStart = sphereSpin;
const double kWobblePhaseAtStart = wobblePhase;

// acos(-1) gives pi to full double precision; it converts degrees to radians here and radians back
// to degrees in the spin checks.
const double kPi = std::acos(-1.0);

using Matrix = std::array<double, 16>;

// GL returns the matrix column-major, so elements 12, 13 and 14 are the translation, and element 1
// is row 1 of column 0.
Matrix currentMatrix(GLenum which) {
    Matrix m{};
    glGetDoublev(which, m.data());
    return m;
}

// Column-major product a times b: element (row, col) sits at col * 4 + row and is the sum over k
// of a(row, k) * b(k, col), which is the order in which successive glRotate calls multiply onto
// the current matrix.
Matrix multiply(const Matrix& a, const Matrix& b) {
    Matrix r{};
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) {
                sum += a[k * 4 + row] * b[col * 4 + k];
            }
            r[col * 4 + row] = sum;
        }
    }
    return r;
}

// Column-major rotation by `degrees` about a unit axis.
Matrix rotation(double degrees, double x, double y, double z) {
    // Rodrigues' form with t = 1 - cos. The axis must have unit length, or the result is not a
    // rotation. Example: 90 degrees about (0, 0, 1) gives c = 0 and s = 1, so column 0 becomes (0,
    // 1, 0, 0) and the x axis turns onto y.
    const double c = std::cos(degrees * kPi / 180);
    const double s = std::sin(degrees * kPi / 180);
    const double t = 1 - c;
    return {t * x * x + c,     t * x * y + s * z, t * x * z - s * y, 0,
            t * x * y - s * z, t * y * y + c,     t * y * z + s * x, 0,
            t * x * z + s * y, t * y * z - s * x, t * z * z + c,     0,
            0,                 0,                 0,                 1};
}

// Checks every element separately so a failure names the element index, not only the two arrays.
void expectMatrixNear(const Matrix& actual, const Matrix& expected, double tolerance) {
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
    }
}

// A mesh that never moves, to draw hand-made contents.
class StillMesh : public Mesh {
public:
    void animate() override {}
};

// Records the modelview matrix that each animate step leaves for drawing.
class SpyCube : public Cube {
public:
    using Cube::Cube;
    // Runs the cube's own step first, so the matrix recorded is the one that step leaves, with the
    // cube's move and spin included.
    void animate() override {
        Cube::animate();
        seen.push_back(currentMatrix(GL_MODELVIEW_MATRIX));
    }
    // Gets one entry for each animate call; the tests expect exactly one after a single draw.
    std::vector<Matrix> seen;
};

// Same recorder as SpyCube, here for the sphere's translate-free tumble.
class SpySphere : public WobbleSphere {
public:
    void animate() override {
        WobbleSphere::animate();
        seen.push_back(currentMatrix(GL_MODELVIEW_MATRIX));
    }
    std::vector<Matrix> seen;
};

// Matches one GL_3D_COLOR vertex in RGBA mode: window x, y and depth, then four colour floats,
// seven in all.
struct FeedbackVertex {
    float x, y, z;
    float rgba[4];
};
using FeedbackPolygon = std::vector<FeedbackVertex>;

// Runs `draw` in feedback mode and returns the polygons GL received, in order.
std::vector<FeedbackPolygon> feedback(const std::function<void()>& draw) {
    // A triangle takes 2 + 3 * 7 = 23 floats, so 200000 floats hold over 8600 triangles; the
    // largest mesh here sends 200 of them, which is 4600 floats.
    std::vector<GLfloat> buffer(200000);
    // The buffer has to be set before feedback mode is entered; GL reports an error if the order
    // is reversed.
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // Leaving feedback mode returns the number of floats written, or a negative count if the
    // buffer overflowed.
    const GLint used = glRenderMode(GL_RENDER);
    EXPECT_GE(used, 0) << "feedback buffer overflowed";
    std::vector<FeedbackPolygon> polygons;
    // Each record is a token, a vertex count and then seven floats per vertex. Filled triangles
    // should send only polygon tokens; any other token is reported, and parsing stops because this
    // loop does not know its length.
    for (GLint i = 0; i < used;) {
        const auto token = static_cast<GLenum>(buffer[i++]);
        EXPECT_EQ(token, static_cast<GLenum>(GL_POLYGON_TOKEN));
        if (token != GL_POLYGON_TOKEN) {
            break;
        }
        const auto count = static_cast<int>(buffer[i++]);
        FeedbackPolygon polygon;
        // i moves past all seven floats of each vertex, so after the loop it points at the next
        // token.
        for (int v = 0; v < count; ++v, i += 7) {
            polygon.push_back({buffer[i], buffer[i + 1], buffer[i + 2],
                               {buffer[i + 3], buffer[i + 4], buffer[i + 5], buffer[i + 6]}});
        }
        polygons.push_back(polygon);
    }
    return polygons;
}

// Identity matrices and a lit scene with GL's default light 0 shining along -Z.
void plainLitState() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Only light 0 is switched on here; the lighting switch itself is left as it is before the
    // draw call.
    glEnable(GL_LIGHT0);
}

// The state test expects the current colour after drawing to be exactly these four values.
const Color kTeal(0.0f, 0.6f, 0.8f, 0.75f);

// drawMesh is the routine under test; withTriangles chooses between the cube and an empty mesh
// that has only a colour.
struct DrawCase {
    const char* name;
    void (*drawMesh)(const Mesh&);
    bool withTriangles;
};

// Lets gtest print a row by its name instead of dumping its raw bytes.
void PrintTo(const DrawCase& row, std::ostream* out) { *out << row.name; }

class MeshDrawingState : public ::testing::TestWithParam<DrawCase> {};

// Sets state that differs from what the draw routines should leave (lighting and colour material
// off, a non-teal colour, moved matrices), draws, and then checks that nothing else changed.
TEST_P(MeshDrawingState, LeavesLightingColourMaterialAndColourAndNoMatrixChanged) {
    GlWindow gl;
    const DrawCase& row = GetParam();
    Cube cube(Vec3(0, 0, 0), 0.2, 0.3, 1, kTeal);
    StillMesh empty;
    // The empty mesh still has a colour, so the colour checks below require the colour to be set
    // even when no triangle is sent.
    empty.color = std::make_unique<Color>(kTeal);
    // The cast gives both branches of the conditional the common type Mesh&.
    const Mesh& mesh = row.withTriangles ? static_cast<const Mesh&>(cube) : empty;

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-3, 3, -2, 2, 1, 9);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(0.5, -0.25, -4);
    glRotated(30, 1, 1, 0);
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
    // Snapshots the matrices so they can be compared after the draw.
    const Matrix modelview = currentMatrix(GL_MODELVIEW_MATRIX);
    const Matrix projection = currentMatrix(GL_PROJECTION_MATRIX);

    row.drawMesh(mesh);

    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
    GLfloat colour[4] = {0, 0, 0, 0};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[0], 0.0f);
    EXPECT_FLOAT_EQ(colour[1], 0.6f);
    EXPECT_FLOAT_EQ(colour[2], 0.8f);
    EXPECT_FLOAT_EQ(colour[3], 0.75f);
    // std::array equality compares all 16 doubles exactly, so the matrices must come back bit for
    // bit.
    EXPECT_EQ(currentMatrix(GL_MODELVIEW_MATRIX), modelview);
    EXPECT_EQ(currentMatrix(GL_PROJECTION_MATRIX), projection);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
}

// Four rows, each routine with and without triangles; the lambda names each test instance after
// its row.
INSTANTIATE_TEST_SUITE_P(Routines, MeshDrawingState,
                         ::testing::Values(DrawCase{"FlatCube", drawFlat, true},
                                           DrawCase{"SmoothCube", drawSmooth, true},
                                           DrawCase{"FlatNoTriangles", drawFlat, false},
                                           DrawCase{"SmoothNoTriangles", drawSmooth, false}),
                         [](const ::testing::TestParamInfo<DrawCase>& row) { return std::string(row.param.name); });

TEST(MeshDrawing, FlatSendsEveryTriangleInOrderWithOneColourPerFace) {
    GlWindow gl;
    plainLitState();
    Cube cube(Vec3(0, 0, 0), 0.5, 0.25, 1, kTeal);
    const auto polygons = feedback([&] { drawFlat(cube); });
    // Twelve triangles, two for each face of the cube, in the mesh's own order.
    ASSERT_EQ(polygons.size(), 12u);
    for (unsigned k = 0; k < 12; ++k) {
        const FeedbackPolygon& polygon = polygons[k];
        ASSERT_EQ(polygon.size(), 3u) << "triangle " << k;
        const int corners[3] = {cube.triangles[k].a, cube.triangles[k].b, cube.triangles[k].c};
        for (int i = 0; i < 3; ++i) {
            // Identity matrices: window x, y = (position + 1) times half the viewport.
            const Vec3& p = cube.vertices[corners[i]];
            // Example: p.x = -1 lands at window x 0 and p.x = 1 at the full width.
            EXPECT_NEAR(polygon[i].x, (p.x + 1) * GlWindow::kWidth / 2, 1e-3) << "triangle " << k;
            EXPECT_NEAR(polygon[i].y, (p.y + 1) * GlWindow::kHeight / 2, 1e-3) << "triangle " << k;
            for (int channel = 0; channel < 4; ++channel) {
                // All three corners match corner 0, so each triangle gets one colour.
                EXPECT_EQ(polygon[i].rgba[channel], polygon[0].rgba[channel]) << "triangle " << k;
            }
        }
        // Lit by a light along the view axis: the face's brightness follows its normal's z.
        const double facing = std::max(0.0, cube.faceNormals[k].z);
        // 0.8 is kTeal's blue and 0.2 matches GL's default global ambient. A face toward the
        // viewer gives 0.8 * 1.2 = 0.96; a side or back face gives 0.16.
        EXPECT_NEAR(polygon[0].rgba[2], std::min(1.0, 0.8 * (0.2 + facing)), 2e-3) << "triangle " << k;
    }
}

TEST(MeshDrawing, SmoothSendsEachCornerWithItsOwnNormal) {
    GlWindow gl;
    plainLitState();
    // Shrink through the projection: normals, and so the lighting, see only the modelview.
    glMatrixMode(GL_PROJECTION);
    // Multiplies onto the identity set by plainLitState, fitting the sphere into the view with
    // extent 4 while the modelview stays identity.
    glOrtho(-4, 4, -4, 4, -4, 4);
    glMatrixMode(GL_MODELVIEW);
    WobbleSphere sphere;
    const auto polygons = feedback([&] { drawSmooth(sphere); });
    // The default sphere is expected to send 200 triangles.
    ASSERT_EQ(polygons.size(), 200u);
    int shadedAcross = 0;
    for (unsigned k = 0; k < 200; ++k) {
        ASSERT_EQ(polygons[k].size(), 3u);
        const int corners[3] = {sphere.triangles[k].a, sphere.triangles[k].b, sphere.triangles[k].c};
        for (int i = 0; i < 3; ++i) {
            // Same lighting rule as the flat test, with 1.0 as the red factor, applied to each
            // corner's own vertex normal.
            const double facing = std::max(0.0, sphere.vertexNormals[corners[i]].z);
            EXPECT_NEAR(polygons[k][i].rgba[0], std::min(1.0, 1.0 * (0.2 + facing)), 2e-3) << "triangle " << k;
        }
        // Counts triangles whose first two corners differ in red; flat shading would make this
        // zero, so more than 100 of 200 shows per-corner normals reach GL.
        if (polygons[k][0].rgba[0] != polygons[k][1].rgba[0]) {
            ++shadedAcross;
        }
    }
    EXPECT_GT(shadedAcross, 100);
}

TEST(CubeSpin, FirstCubeOfTheRunTurnsByPointFiftyFiveSecondByOnePointOhFive) {
    ASSERT_EQ(kCubeSpinAtStart, 0.05f);
    // Resets the shared spin so the expected angles hold whichever tests ran before.
    cubeSpin = kCubeSpinAtStart;
    GlWindow gl;
    plainLitState();
    // Gives the outer modelview a translation, so the test can check that each cube draw restores
    // it.
    glTranslated(0, 0, -10);
    const Matrix outside = currentMatrix(GL_MODELVIEW_MATRIX);
    SpyCube first(Vec3(-4, -1, 4), 0, 0, 2, kTeal);
    SpyCube second(Vec3(3, 2, 1), 0, 0, 2, kTeal);

    first.draw(0.0f);
    EXPECT_EQ(currentMatrix(GL_MODELVIEW_MATRIX), outside);
    second.draw(0.0f);
    EXPECT_EQ(currentMatrix(GL_MODELVIEW_MATRIX), outside);

    struct Expect {
        const SpyCube& cube;
        double degrees;
        Vec3 centre;
    };
    // Each cube adds half a degree to the shared spin before it turns, so the first turns by 0.05
    // + 0.5 = 0.55 and the second by 1.05. Centres are the positions moved by the outer (0, 0,
    // -10): z 4 becomes -6 and z 1 becomes -9.
    for (const Expect& e : {Expect{first, 0.55, Vec3(-4, -1, -6)}, Expect{second, 1.05, Vec3(3, 2, -9)}}) {
        ASSERT_EQ(e.cube.seen.size(), 1u);
        const Matrix& m = e.cube.seen[0];
        // For a turn about Z, column 0 is (cos, sin, 0), so atan2 of elements 1 and 0 gives the
        // angle.
        EXPECT_NEAR(std::atan2(m[1], m[0]) * 180 / kPi, e.degrees, 1e-5);
        EXPECT_NEAR(m[10], 1.0, 1e-12);  // about Z only
        EXPECT_NEAR(m[12], e.centre.x, 1e-12);
        EXPECT_NEAR(m[13], e.centre.y, 1e-12);
        EXPECT_NEAR(m[14], e.centre.z, 1e-12);
    }
    // The spin is one global for every cube, so after two cubes it reads 1.05.
    EXPECT_FLOAT_EQ(cubeSpin, 1.05f);
}

// The offset this test expects the wobble to add at parameter t; example: t = 0 gives (1.25, 0,
// 0.43).
Vec3 wobbleOffset(double t) {
    return Vec3(0.45 * std::cos(3.5 * t) + 0.8 * std::cos(t), 0.25 * std::sin(4 * t) + 0.75 * std::sin(1.5 * t),
                0.65 * std::sin(3 * t) + 0.43 * std::cos(1.5 * t));
}

TEST(SphereWobble, FirstStepOfTheRunMovesEveryVertexByItsRunningPhaseAndTumbles) {
    ASSERT_EQ(kWobblePhaseAtStart, 0.0);
    ASSERT_EQ(kSphereSpinAtStart, 0.05f);
    // Both globals are shared with the other sphere tests, so they are put back to their start
    // values.
    wobblePhase = kWobblePhaseAtStart;
    sphereSpin = kSphereSpinAtStart;
    GlWindow gl;
    plainLitState();
    SpySphere sphere;

    sphere.draw(0.0f);

    // One step advances the phase by 0.05.
    EXPECT_DOUBLE_EQ(wobblePhase, 0.05);
    // Vertex 0 sees t = 0.06 and vertex 101 about 1.07.
    const Vec3 north = Vec3(0, 3, 0) + wobbleOffset(0.06);
    const Vec3 south = Vec3(0, -3, 0) + wobbleOffset(1.07);
    EXPECT_NEAR(sphere.vertices[0].x, north.x, 1e-12);
    EXPECT_NEAR(sphere.vertices[0].y, north.y, 1e-12);
    EXPECT_NEAR(sphere.vertices[0].z, north.z, 1e-12);
    EXPECT_NEAR(sphere.vertices[101].x, south.x, 1e-12);
    EXPECT_NEAR(sphere.vertices[101].y, south.y, 1e-12);
    EXPECT_NEAR(sphere.vertices[101].z, south.z, 1e-12);
    // The rest shape stays as built while the drawn vertices move.
    EXPECT_EQ(sphere.restVertices[0].y, 3.0);
    // Normals follow the moved surface.
    WobbleSphere rest;
    // A freshly built sphere supplies the rest normal; the moved normal has to differ from it by
    // more than 1e-3.
    EXPECT_GT(length(sphere.vertexNormals[0] + rest.vertexNormals[0] * -1.0), 1e-3);
    for (unsigned v = 0; v < sphere.vertexCount; ++v) {
        EXPECT_NEAR(length(sphere.vertexNormals[v]), 1.0, 1e-12);
    }
    // Turned about X, then Y, then Z by 0.55 degrees.
    ASSERT_EQ(sphere.seen.size(), 1u);
    // The product order is that of three glRotate calls about X, Y and Z, each multiplying on the
    // right; 0.55 is the start spin plus one half-degree step.
    const Matrix expected =
        multiply(multiply(rotation(0.55, 1, 0, 0), rotation(0.55, 0, 1, 0)), rotation(0.55, 0, 0, 1));
    expectMatrixNear(sphere.seen[0], expected, 1e-6);
    // The identity set by plainLitState is back after the draw.
    EXPECT_EQ(currentMatrix(GL_MODELVIEW_MATRIX), Matrix({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
    EXPECT_FLOAT_EQ(sphereSpin, 0.55f);
}

TEST(SphereWobble, TwoSpheresInOneFrameAdvanceThePhaseTwiceAndDiffer) {
    GlWindow gl;
    plainLitState();
    WobbleSphere first;
    WobbleSphere second;
    // This test does not reset the globals, so it measures from whatever values earlier tests
    // left.
    const double phaseBefore = wobblePhase;
    const float spinBefore = sphereSpin;

    first.draw(0.0f);
    second.draw(0.0f);

    // Two spheres give two steps: +0.05 phase and +0.5 spin each.
    EXPECT_NEAR(wobblePhase, phaseBefore + 0.1, 1e-12);
    EXPECT_FLOAT_EQ(sphereSpin, spinBefore + 1.0f);
    EXPECT_GT(length(first.vertices[0] + second.vertices[0] * -1.0), 1e-3);
    // The second sphere steps after the first, so its vertex 0 sees the phase after both steps
    // plus 0.01.
    const Vec3 expectedSecond = Vec3(0, 3, 0) + wobbleOffset(phaseBefore + 0.1 + 0.01);
    EXPECT_NEAR(second.vertices[0].x, expectedSecond.x, 1e-9);
    EXPECT_NEAR(second.vertices[0].y, expectedSecond.y, 1e-9);
    EXPECT_NEAR(second.vertices[0].z, expectedSecond.z, 1e-9);
    EXPECT_EQ(currentMatrix(GL_MODELVIEW_MATRIX), Matrix({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
}

}  // namespace
