#include "scenes/TreeScene.h"

#include "show/Projection.h"
#include "show/ShowFacts.h"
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

// Draws a branch as a line, or a leaf mark in place of a branch too thin to grow.
struct BranchPainter {
    void operator()(const TreeBranch& branch) const {
        if (TreeGrowth::isLeaf(branch)) {
            // Leaf marks point up the tree's own axis, whatever way the branch grew.
            const Vec3& p = branch.position;
            glColor3d(0.1, 0.5, 0.2);
            glLineWidth(4);
            drawSegment(p, Vec3(p.x, p.y + 0.1, p.z));
            return;
        }
        glColor3d(0.5, 0.4, 0.2);
        glLineWidth(branch.width);
        drawSegment(branch.position, TreeGrowth::tip(branch));
    }
};

}  // namespace

TreeScene::TreeScene(float startSeconds, float durationSeconds) : Scene(startSeconds, durationSeconds) {}

void TreeScene::load() {
    // A name left from an earlier context may name another picture in this one.
    texture = 0;
    loadTexture(show::kTreeOverlay, show::kImageLoadFailure, texture);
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
        const TreeBranch root = trunk();
        drawBranch(root.position, root.direction, root.reference, spread, twist, ratio, root.length, root.width);
    }

    frame = static_cast<int>(t * 16);
    drawOverlay();
}

void TreeScene::drawBranch(const Vec3& position, const Vec3& direction, const Vec3& reference, float spreadAngle,
                           float twistAngle, float splitRatio, float branchLength, float width) const {
    BranchPainter paint;
    TreeGrowth(spreadAngle, twistAngle, splitRatio).walk(TreeBranch{position, direction, reference, branchLength, width}, paint);
}

TreeBranch TreeScene::trunk() { return TreeBranch{Vec3(0, -6, 0), Vec3(0, 1, 0), Vec3(0, 0, 1), 3, 128}; }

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
