// Normals of hand-made meshes and of the generated cube and sphere; sizing; the sphere's shape.
#include "geometry/Cube.h"
#include "geometry/WobbleSphere.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

namespace {

// A mesh that never moves, for feeding computeNormals by hand.
class StillMesh : public Mesh {
public:
    void animate() override {}
};

void expectVecNear(const Vec3& actual, const Vec3& expected, double tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

double dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

const Color kGrey(0.5f, 0.5f, 0.5f, 1.0f);

TEST(MeshNormals, UnitTriangleFacesPlusZ) {
    StillMesh mesh;
    mesh.setVertexCount(3);
    mesh.setTriangleCount(1);
    // setVertex takes x, y, z and then the vertex index; setTriangle takes three vertex indices
    // and then the triangle's slot.
    mesh.setVertex(0, 0, 0, 0);
    mesh.setVertex(1, 0, 0, 1);
    mesh.setVertex(0, 1, 0, 2);
    mesh.setTriangle(0, 1, 2, 0);
    mesh.computeNormals();
    // The cross product of (1,0,0) and (0,1,0) is (0,0,1), so winding 0, 1, 2 counterclockwise
    // seen from +Z faces +Z, with no rounding allowed.
    expectVecNear(mesh.faceNormals[0], Vec3(0, 0, 1), 0, "face normal");
    for (int v = 0; v < 3; ++v) {
        expectVecNear(mesh.vertexNormals[v], Vec3(0, 0, 1), 0, "vertex " + std::to_string(v));
    }
}

TEST(MeshNormals, VertexNormalIsTheAreaWeightedMean) {
    // Vertex 0 is shared by a triangle of area 2 facing +Z and one of area 0.5 facing +X.
    StillMesh mesh;
    mesh.setVertexCount(5);
    mesh.setTriangleCount(2);
    mesh.setVertex(0, 0, 0, 0);
    mesh.setVertex(2, 0, 0, 1);
    mesh.setVertex(0, 2, 0, 2);
    mesh.setVertex(0, 1, 0, 3);
    mesh.setVertex(0, 0, 1, 4);
    mesh.setTriangle(0, 1, 2, 0);
    mesh.setTriangle(0, 3, 4, 1);
    mesh.computeNormals();
    // Summing the raw cross products, (0,0,4) from the large triangle and (1,0,0) from the small
    // one, weights each face by its area; (1,0,4) normalised is (1,0,4)/sqrt(17).
    const double norm = std::sqrt(4.0 * 4.0 + 1.0 * 1.0);
    expectVecNear(mesh.vertexNormals[0], Vec3(1 / norm, 0, 4 / norm), 1e-15, "shared vertex");
    expectVecNear(mesh.vertexNormals[3], Vec3(1, 0, 0), 1e-15, "vertex of the small triangle only");
}

TEST(MeshSizing, NewTrianglesAreZeroAndResizingDiscards) {
    StillMesh mesh;
    EXPECT_EQ(mesh.vertexCount, 0u);
    EXPECT_EQ(mesh.triangleCount, 0u);
    EXPECT_EQ(mesh.vertices, nullptr);
    EXPECT_EQ(mesh.color, nullptr);
    mesh.setTriangleCount(4);
    mesh.setTriangle(1, 2, 3, 2);
    // Growing from 4 to 5 triangles does not keep the triangle set at slot 1: every slot reads
    // zero afterwards.
    mesh.setTriangleCount(5);
    EXPECT_EQ(mesh.triangleCount, 5u);
    for (unsigned k = 0; k < 5; ++k) {
        EXPECT_EQ(mesh.triangles[k].a, 0);
        EXPECT_EQ(mesh.triangles[k].b, 0);
        EXPECT_EQ(mesh.triangles[k].c, 0);
    }
    mesh.setVertexCount(2);
    mesh.setVertex(1, 2, 3, 1);
    expectVecNear(mesh.restVertices[1], Vec3(1, 2, 3), 0, "rest position written with the current one");
    const Vec3* before = mesh.vertices.get();
    mesh.setVertexCount(7);
    EXPECT_EQ(mesh.vertexCount, 7u);
    // Resizing the vertices gives a new array rather than keeping the old one.
    EXPECT_NE(mesh.vertices.get(), before);
}

TEST(CubeNormals, UntiltedSizeTwoFacesPointOutOfEachSide) {
    // Size 2 puts corners at plus or minus 1; the stored corners sit about the origin although the
    // centre is (5,6,7).
    Cube cube(Vec3(5, 6, 7), 0, 0, 2, kGrey);
    // Two triangles per side, in the order -Y, +Y, -X, -Z, +X, +Z.
    const Vec3 expected[12] = {{0, -1, 0}, {0, -1, 0}, {0, 1, 0},  {0, 1, 0},  {-1, 0, 0}, {-1, 0, 0},
                               {0, 0, -1}, {0, 0, -1}, {1, 0, 0}, {1, 0, 0}, {0, 0, 1},   {0, 0, 1}};
    ASSERT_EQ(cube.triangleCount, 12u);
    ASSERT_EQ(cube.vertexCount, 8u);
    for (int k = 0; k < 12; ++k) {
        expectVecNear(cube.faceNormals[k], expected[k], 1e-15, "triangle " + std::to_string(k));
    }
    for (int v = 0; v < 8; ++v) {
        const Vec3& corner = cube.vertices[v];
        EXPECT_EQ(std::fabs(corner.x), 1.0);
        EXPECT_EQ(std::fabs(corner.y), 1.0);
        EXPECT_EQ(std::fabs(corner.z), 1.0);
        // Each corner's normal is a unit vector leaning into the corner's own octant.
        const Vec3& normal = cube.vertexNormals[v];
        // Only signs are checked: a corner on a side's diagonal belongs to both of that side's
        // triangles and the others to one, so corner normals do not all point along the same
        // diagonal.
        EXPECT_NEAR(length(normal), 1.0, 1e-12) << "corner " << v;
        EXPECT_GT(normal.x * corner.x, 0) << "corner " << v;
        EXPECT_GT(normal.y * corner.y, 0) << "corner " << v;
        EXPECT_GT(normal.z * corner.z, 0) << "corner " << v;
    }
}

TEST(CubeNormals, TiltedNormalsAreTheUntiltedOnesTilted) {
    const double angleY = 0.4;
    const double angleZ = -1.1;
    Cube flat(Vec3(0, 0, 0), 0, 0, 1.5, kGrey);
    Cube tilted(Vec3(0, 0, 0), angleY, angleZ, 1.5, kGrey);
    for (int k = 0; k < 12; ++k) {
        Vec3 expected = flat.faceNormals[k];
        // rotatePoint applied to an untilted normal must give the tilted cube's normal, to 1e-12.
        rotatePoint(expected, angleY, angleZ);
        expectVecNear(tilted.faceNormals[k], expected, 1e-12, "triangle " + std::to_string(k));
    }
}

TEST(CubeColor, IsACopyOfTheArgument) {
    Color color(0.1f, 0.2f, 0.3f, 0.4f);
    Cube cube(Vec3(0, 0, 0), 0, 0, 1, color);
    // Changing the caller's colour after construction leaves the cube's own colour as it was.
    color.red = 0.9f;
    EXPECT_EQ(cube.color->red, 0.1f);
    EXPECT_EQ(cube.color->alpha, 0.4f);
}

TEST(SphereShape, IsClosedAndConsistentlyWound) {
    WobbleSphere sphere;
    // 102 vertices are two poles plus ten rings of ten; 200 triangles are ten at each pole plus
    // 180 in the nine bands between rings.
    ASSERT_EQ(sphere.vertexCount, 102u);
    ASSERT_EQ(sphere.triangleCount, 200u);
    // Every directed edge once, and its reverse once: each edge is in exactly two triangles
    // that run along it in opposite directions.
    std::map<std::pair<int, int>, int> directed;
    for (unsigned k = 0; k < sphere.triangleCount; ++k) {
        const Triangle& t = sphere.triangles[k];
        for (int index : {t.a, t.b, t.c}) {
            ASSERT_GE(index, 0);
            ASSERT_LT(index, 102);
        }
        ++directed[{t.a, t.b}];
        ++directed[{t.b, t.c}];
        ++directed[{t.c, t.a}];
    }
    for (const auto& [edge, count] : directed) {
        EXPECT_EQ(count, 1) << edge.first << "->" << edge.second;
        EXPECT_EQ(directed.count({edge.second, edge.first}), 1u) << edge.first << "->" << edge.second;
    }
    // A closed surface of 200 triangles has 300 edges, hence 600 directed ones; with 102 vertices,
    // 102 - 300 + 200 = 2, as for a sphere.
    EXPECT_EQ(directed.size(), 600u);
}

TEST(SphereShape, FaceNormalsPointOutwardsAndVertexNormalsAreUnit) {
    WobbleSphere sphere;
    for (unsigned k = 0; k < sphere.triangleCount; ++k) {
        const Triangle& t = sphere.triangles[k];
        const Vec3 centroid = (sphere.vertices[t.a] + sphere.vertices[t.b] + sphere.vertices[t.c]) * (1.0 / 3);
        // The sphere is centred on the origin, so an outward face has a positive dot product with
        // its centroid.
        EXPECT_GT(dot(sphere.faceNormals[k], centroid), 0) << "triangle " << k;
        EXPECT_NEAR(length(sphere.faceNormals[k]), 1.0, 1e-12) << "triangle " << k;
    }
    for (unsigned v = 0; v < sphere.vertexCount; ++v) {
        EXPECT_NEAR(length(sphere.vertexNormals[v]), 1.0, 1e-12) << "vertex " << v;
        EXPECT_GT(dot(sphere.vertexNormals[v], sphere.vertices[v]), 0) << "vertex " << v;
    }
}

TEST(SphereShape, RestPositionsAtTheNamedVertices) {
    WobbleSphere sphere;
    expectVecNear(sphere.restVertices[0], Vec3(0, 3, 0), 0, "north pole");
    expectVecNear(sphere.restVertices[101], Vec3(0, -3, 0), 0, "south pole");
    const Vec3& first = sphere.restVertices[1];
    // Vertex 1 starts ring one at angle 0 in the x-y plane: 0.84478 squared plus 2.87860 squared
    // is 9, a radius of 3.
    EXPECT_NEAR(first.x, 0.84478, 5e-6);
    EXPECT_NEAR(first.y, 2.87860, 5e-6);
    EXPECT_EQ(first.z, 0.0);
    // The ring radius is kept as a float.
    EXPECT_EQ(static_cast<double>(static_cast<float>(first.x)), first.x);
    // Ring ten starts at vertex 91, that is 1 + 9 * 10.
    const Vec3& ringTen = sphere.restVertices[91];
    EXPECT_NEAR(ringTen.y, -2.87725, 5e-6);
    EXPECT_EQ(ringTen.z, 0.0);
    EXPECT_EQ(static_cast<double>(static_cast<float>(ringTen.x)), ringTen.x);
    // Vertex 100: ring 10, segment 9, 324 degrees round from vertex 91.
    const Vec3& last = sphere.restVertices[100];
    EXPECT_EQ(last.y, ringTen.y);
    // 324 degrees round is -36 degrees as atan2 reports it, so segments are 36 degrees apart.
    EXPECT_NEAR(std::atan2(last.z, last.x), -36.0 * std::acos(-1.0) / 180, 1e-6);
    EXPECT_NEAR(std::hypot(last.x, last.z), ringTen.x, 1e-12);
    for (unsigned v = 0; v < sphere.vertexCount; ++v) {
        // At construction, before any animation, the current vertices equal the rest ones exactly.
        expectVecNear(sphere.vertices[v], sphere.restVertices[v], 0, "vertex " + std::to_string(v));
        EXPECT_NEAR(length(sphere.restVertices[v]), 3.0, 1e-6) << "vertex " << v;
    }
}

}  // namespace
