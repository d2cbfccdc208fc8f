// How the fourth scene's tree grows from each branch into two. Every branch of a frame's tree
// shares the spread, twist and split ratio, so the sines and cosines of the children's turns
// are worked out once per tree rather than once per branch.
#pragma once

#include "geometry/Vec3.h"

// One branch: where it starts, the unit direction it grows in, a unit reference vector never
// parallel to that direction, its length and its line width.
struct TreeBranch {
    Vec3 position;
    Vec3 direction;
    Vec3 reference;
    float length;
    float width;
};

class TreeGrowth {
public:
    // The angle between two children and the turn of their reference vectors (radians), and
    // the share of the split, within 0.25 to 0.75.
    TreeGrowth(float spreadAngle, float twistAngle, float splitRatio);

    // A width of 0.5 or less ends the branch in a leaf mark, with no children.
    static bool isLeaf(const TreeBranch& branch) { return static_cast<double>(branch.width) <= 0.5; }
    // Where the branch ends and its children start.
    static Vec3 tip(const TreeBranch& branch);
    // The two children of a branch that is not a leaf.
    void split(const TreeBranch& parent, TreeBranch& first, TreeBranch& second) const;

    // Calls visit with the branch and then, depth first, with every branch it grows into.
    template <class Visit>
    void walk(const TreeBranch& branch, Visit& visit) const {
        visit(branch);
        if (isLeaf(branch)) {
            return;
        }
        TreeBranch first;
        TreeBranch second;
        split(branch, first, second);
        walk(first, visit);
        walk(second, visit);
    }

private:
    float ratio_;
    double sinA1_, cosA1_, sinMinusA2_, cosMinusA2_;
    double sinB1_, cosB1_, sinMinusB2_, cosMinusB2_;
};
