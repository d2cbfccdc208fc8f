#include "scenes/TreeScene.h"

#include "app/Projection.h"
#include "image/Texture.h"
#include "scenes/AtlasCell.h"

#include <cmath>

namespace {

// Seconds into the scene.
constexpr float kFirstShowing = 5.924f;
constexpr float kBreathing = 11.848f;
constexpr float kWandering = 14.810f;

// pi/2, pi/20, 0.8 pi and pi/4 as the single-precision values the shape was tuned with.
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwentiethPi = 0.15707964f;
constexpr float kEightTenthsPi = 2.5132742f;
constexpr float kQuarterPi = 0.7853982f;

void drawSegment(const Vec3& from, const Vec3& to) {
    glBegin(GL_LINES);
    glVertex3dv(&from.x);
    glVertex3dv(&to.x);
    glEnd();
}

// How each child turns away from its parent. The angles depend only on the spread, twist and
// split ratio, which every branch of a tree shares, so their sines and cosines are worked out
// once per tree rather than once per branch.
struct ChildTurns {
    ChildTurns(float spreadAngle, float twistAngle, float splitRatio) : ratio(splitRatio) {
        // The children open by the whole spread between them, the first taking the share
        // 1 - r of it; their reference vectors turn the same way by shares of the twist.
        const float a = spreadAngle;
        const float b = twistAngle;
        const float r = splitRatio;
        const float angle1 = a - a * r;
        const float angle2 = a - (1 - r) * a;
        const float turn1 = b - b * r;
        const float turn2 = b - (1 - r) * b;
        const double a1 = angle1;
        const double a2 = angle2;
        const double b1 = turn1;
        const double b2 = turn2;
        sinA1 = std::sin(a1);
        cosA1 = std::cos(a1);
        sinMinusA2 = std::sin(-a2);
        cosMinusA2 = std::cos(-a2);
        sinB1 = std::sin(b1);
        cosB1 = std::cos(b1);
        sinMinusB2 = std::sin(-b2);
        cosMinusB2 = std::cos(-b2);
    }

    float ratio;
    double sinA1, cosA1, sinMinusA2, cosMinusA2;
    double sinB1, cosB1, sinMinusB2, cosMinusB2;
};

void growBranch(const Vec3& position, const Vec3& direction, const Vec3& reference, const ChildTurns& turns,
                float branchLength, float width) {
    if (static_cast<double>(width) <= 0.5) {
        // Leaf marks point up the tree's own axis, whatever way the branch grew.
        glColor3d(0.1, 0.5, 0.2);
        glLineWidth(4);
        drawSegment(position, Vec3(position.x, position.y + 0.1, position.z));
        return;
    }

    const Vec3 tip = position + direction * static_cast<double>(branchLength);
    glColor3d(0.5, 0.4, 0.2);
    glLineWidth(width);
    drawSegment(position, tip);

    const Vec3& d = direction;
    const Vec3& n = reference;
    Vec3 side(d.y * n.z - d.z * n.y, d.z * n.x - d.x * n.z, d.x * n.y - d.y * n.x);
    side /= length(side);

    Vec3 direction1 = side * turns.sinA1 + d * turns.cosA1;
    direction1 /= length(direction1);
    Vec3 direction2 = side * turns.sinMinusA2 + d * turns.cosMinusA2;
    direction2 /= length(direction2);
    Vec3 reference1 = d * turns.sinB1 + n * turns.cosB1;
    reference1 /= length(reference1);
    Vec3 reference2 = n * turns.cosMinusB2 + d * turns.sinMinusB2;
    reference2 /= length(reference2);

    const float r = turns.ratio;
    const float length1 = (1 + r) * branchLength * 0.5f;
    const float length2 = ((1 - r) + 1) * branchLength * 0.5f;
    growBranch(tip, direction1, reference1, turns, length1, r * width);
    growBranch(tip, direction2, reference2, turns, length2, (1 - r) * width);
}

}  // namespace

TreeScene::TreeScene(float startSeconds, float durationSeconds) : Scene(startSeconds, durationSeconds) {}

void TreeScene::load() {
    // A name left from an earlier context may name another picture in this one.
    texture = 0;
    loadTexture("data/part4line.bmp", kImageLoadFailure, texture);
}

int TreeScene::phaseAt(float seconds) const {
    const float elapsed = seconds - start;
    if (elapsed < kBreathing) {
        return 0;
    }
    if (elapsed < kWandering) {
        return 1;
    }
    return 2;
}

void TreeScene::draw(float seconds) {
    const float t = seconds;
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glEnable(GL_COLOR_MATERIAL);
    glDisable(GL_LIGHTING);

    // The waves take the show time itself, not the time into the scene.
    switch (phaseAt(t)) {
    case 0:
        spread = kHalfPi;
        twist = kHalfPi;
        ratio = 0.4f;
        break;
    case 1:
        spread = kHalfPi;
        twist = kHalfPi;
        ratio = static_cast<float>(0.5 + 0.25 * std::sin(2 * t + 0.4));
        break;
    default:
        spread = static_cast<float>(kHalfPi + kTwentiethPi * std::cos(t + 0.5));
        twist = static_cast<float>(kQuarterPi + kEightTenthsPi * std::cos(t + 0.8));
        ratio = static_cast<float>(0.5 + 0.25 * std::sin(t + 0.4));
        break;
    }

    // Swing between 6 and 14 units from the eye and spin about the trunk, on top of the
    // timeline's camera.
    glTranslatef(0, 0, static_cast<float>(4 * std::cos(static_cast<double>(4 * t))));
    glRotatef(100 * t, 0, 1, 0);

    if (t - start > kFirstShowing) {
        drawBranch(Vec3(0, -6, 0), Vec3(0, 1, 0), Vec3(0, 0, 1), spread, twist, ratio, 3, 128);
    }

    frame = static_cast<int>(t * 16);
    drawOverlay();
}

void TreeScene::drawBranch(const Vec3& position, const Vec3& direction, const Vec3& reference, float spreadAngle,
                           float twistAngle, float splitRatio, float branchLength, float width) const {
    growBranch(position, direction, reference, ChildTurns(spreadAngle, twistAngle, splitRatio), branchLength, width);
}

void TreeScene::drawOverlay() const {
    glPushMatrix();
    setOrthoProjection();
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Added at 0.4 of the picture's colour by the additive blend function set at start-up.
    glEnable(GL_BLEND);
    glColor4f(1, 1, 1, 0.4f);

    drawAtlasCell(frame);
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}
