/*
 * Builds each branch's two children. The constructor turns the spread, twist and split ratio into
 * sines and cosines once. split then uses them for each parent: it swings the parent's direction
 * toward or away from a side axis and blends its reference toward the direction.
 */
#include "scenes/TreeGrowth.h"

#include <cmath>

TreeGrowth::TreeGrowth(float spreadAngle, float twistAngle, float splitRatio) : ratio_(splitRatio) {
    // The children open by the whole spread between them, the first taking the share 1 - r of
    // it; their reference vectors turn the same way by shares of the twist.
    const float a = spreadAngle;
    const float b = twistAngle;
    const float r = splitRatio;
    // For a = pi/2 and r = 0.4, the first child opens 0.6 * pi/2, about 0.94 rad, one way and the
    // second 0.4 * pi/2, about 0.63 rad, the other.
    const float angle1 = a - a * r;
    const float angle2 = a - (1 - r) * a;
    const float turn1 = b - b * r;
    const float turn2 = b - (1 - r) * b;
    const double a1 = angle1;
    const double a2 = angle2;
    const double b1 = turn1;
    const double b2 = turn2;
    sinA1_ = std::sin(a1);
    cosA1_ = std::cos(a1);
    sinMinusA2_ = std::sin(-a2);
    cosMinusA2_ = std::cos(-a2);
    sinB1_ = std::sin(b1);
    cosB1_ = std::cos(b1);
    sinMinusB2_ = std::sin(-b2);
    cosMinusB2_ = std::cos(-b2);
}

Vec3 TreeGrowth::tip(const TreeBranch& branch) {
    return branch.position + branch.direction * static_cast<double>(branch.length);
}

void TreeGrowth::split(const TreeBranch& parent, TreeBranch& first, TreeBranch& second) const {
    const Vec3& d = parent.direction;
    const Vec3& n = parent.reference;
    // Cross product of direction and reference; it has nonzero length only because the reference
    // is never parallel to the direction.
    Vec3 side(d.y * n.z - d.z * n.y, d.z * n.x - d.x * n.z, d.x * n.y - d.y * n.x);
    side /= length(side);

    first.position = tip(parent);
    first.direction = side * sinA1_ + d * cosA1_;
    first.direction /= length(first.direction);
    first.reference = d * sinB1_ + n * cosB1_;
    first.reference /= length(first.reference);

    second.position = first.position;
    second.direction = side * sinMinusA2_ + d * cosMinusA2_;
    second.direction /= length(second.direction);
    second.reference = n * cosMinusB2_ + d * sinMinusB2_;
    second.reference /= length(second.reference);

    const float r = ratio_;
    // With r = 0.4, a parent 3 long and 128 wide gives children 2.1 and 2.4 long and 51.2 and 76.8
    // wide. Since r lies within 0.25 to 0.75, each width shrinks to at most 0.75 of the parent's,
    // so every path reaches a leaf.
    first.length = (1 + r) * parent.length * 0.5f;
    second.length = ((1 - r) + 1) * parent.length * 0.5f;
    first.width = r * parent.width;
    second.width = (1 - r) * parent.width;
}
