// Vector arithmetic and point rotation.
#include "geometry/Vec3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// acos(0) yields π/2 at run time, which avoids depending on a non-standard pi constant.
const double kHalfPi = std::acos(0.0);

struct VectorCase {
    const char* name;
    // The computation runs inside the test body, so a failure in one row is reported under that
    // row's name.
    std::function<Vec3()> compute;
    Vec3 expected;
};

// This makes gtest print the row's name rather than raw bytes, which a std::function member would
// otherwise produce.
void PrintTo(const VectorCase& row, std::ostream* out) { *out << row.name; }

class VectorIdentities : public ::testing::TestWithParam<VectorCase> {};

TEST_P(VectorIdentities, GiveTheExpectedVector) {
    const VectorCase& row = GetParam();
    Vec3 result = row.compute();
    // The 1e-12 tolerance absorbs rounding such as cos(π/2) coming out near 6e-17 instead of 0.
    EXPECT_NEAR(result.x, row.expected.x, 1e-12);
    EXPECT_NEAR(result.y, row.expected.y, 1e-12);
    EXPECT_NEAR(result.z, row.expected.z, 1e-12);
}

// The point is taken by value, and rotatePoint rotates it in place, so the returned copy holds the
// result.
Vec3 rotated(Vec3 p, double angleY, double angleZ) {
    rotatePoint(p, angleY, angleZ);
    return p;
}

INSTANTIATE_TEST_SUITE_P(
    Table, VectorIdentities,
    ::testing::Values(
        VectorCase{"Sum", [] { return Vec3(1, 2, 3) + Vec3(-4, 0.5, 10); }, Vec3(-3, 2.5, 13)},
        VectorCase{"Scale", [] { return Vec3(1, -2, 3) * -0.5; }, Vec3(-0.5, 1, -1.5)},
        VectorCase{"DivideInPlace",
                   [] {
                       Vec3 v(2, -4, 8);
                       v /= 4;
                       return v;
                   },
                   Vec3(0.5, -1, 2)},
        VectorCase{"DivideYieldsTheVectorItself",
                   [] {
                       Vec3 v(2, -4, 8);
                       (v /= 2) /= 2;
                       return v;
                   },
                   Vec3(0.5, -1, 2)},
        VectorCase{"RotateZeroAnglesKeepsPoint", [] { return rotated(Vec3(0.3, -1.7, 2.5), 0, 0); },
                   Vec3(0.3, -1.7, 2.5)},
        VectorCase{"RotateQuarterTurnAboutY", [] { return rotated(Vec3(1, 0, 0), kHalfPi, 0); }, Vec3(0, 0, -1)},
        VectorCase{"RotateQuarterTurnAboutZ", [] { return rotated(Vec3(1, 0, 0), 0, kHalfPi); }, Vec3(0, 1, 0)},
        // Y first, then Z: (0, 0, 1) goes to (1, 0, 0) about Y, then to (0, 1, 0) about Z.
        VectorCase{"RotateYThenZ", [] { return rotated(Vec3(0, 0, 1), kHalfPi, kHalfPi); }, Vec3(0, 1, 0)},
        VectorCase{"RotateKeepsYUnderYTurn", [] { return rotated(Vec3(0, 5, 0), 1.234, 0); }, Vec3(0, 5, 0)}),
    [](const ::testing::TestParamInfo<VectorCase>& row) { return std::string(row.param.name); });

TEST(VectorOperands, SumAndScaleLeaveTheirOperandsUnchanged) {
    const Vec3 a(1, 2, 3);
    Vec3 b(4, 5, 6);
    Vec3 sum = a + b;
    // b is not const, so it is checked afterwards to prove that + and * did not change it.
    Vec3 scaled = b * 3;
    EXPECT_EQ(sum.x, 5);
    EXPECT_EQ(scaled.z, 18);
    EXPECT_EQ(b.x, 4);
    EXPECT_EQ(b.y, 5);
    EXPECT_EQ(b.z, 6);
}

TEST(VectorLength, IsTheEuclideanNorm) {
    // 9 + 16 + 144 = 169, whose root is exactly 13.
    EXPECT_DOUBLE_EQ(length(Vec3(3, 4, 12)), 13.0);
    EXPECT_DOUBLE_EQ(length(Vec3(0, 0, 0)), 0.0);
    EXPECT_DOUBLE_EQ(length(Vec3(-2, 0, 0)), 2.0);
}

TEST(VectorRotation, KeepsLength) {
    Vec3 p(0.7, -1.3, 2.9);
    const double before = length(p);
    // Arbitrary angles about both axes must leave the distance from the origin unchanged.
    rotatePoint(p, 0.83, -2.1);
    EXPECT_NEAR(length(p), before, 1e-12);
}

}  // namespace
