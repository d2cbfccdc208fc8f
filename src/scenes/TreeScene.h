// The fourth scene: a recursive tree of GL lines that spins and swings under a flickering overlay.
#pragma once

#include "geometry/Vec3.h"
#include "platform/gl.h"
#include "scenes/TreeGrowth.h"
#include "scenes/Scene.h"

class TreeScene : public Scene {
public:
    TreeScene(float startSeconds, float durationSeconds);

    void draw(float seconds) override;
    void load() override;

    // 0 until 11.848 s into the scene (still shape), 1 until 14.810 s (the split ratio
    // breathes), 2 after (spread, twist and ratio wander).
    int phaseAt(float seconds) const;
    // Draws one branch of width `width` from `position` along the unit `direction` and,
    // depth first, both children; a width of 0.5 or less ends the branch in a leaf mark.
    // `reference` is a unit vector never parallel to `direction`.
    void drawBranch(const Vec3& position, const Vec3& direction, const Vec3& reference, float spreadAngle,
                    float twistAngle, float splitRatio, float branchLength, float width) const;
    // The branch every frame's tree grows from: 3 units up from 6 below the centre, 128 wide.
    static TreeBranch trunk();

    // The overlay's 2 by 2 atlas; 0 until a load succeeds.
    GLuint texture = 0;
    // Shape of the current frame: angle between two children, turn of their reference
    // vectors (radians) and the share of the split, within 0.25 to 0.75.
    float spread = 0;
    float twist = 0;
    float ratio = 0;
    // Overlay atlas counter: show time times 16, truncated; bits 0 and 1 pick the cell.
    int frame = 0;

private:
    void drawOverlay() const;
};
