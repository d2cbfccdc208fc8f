// One of GL's matrix stacks: the top is the current matrix, push copies it, pop restores the
// one below. Popping the last matrix is ignored, as GL ignores it (with an error nobody reads).
#pragma once

#include "platform/web/fixedgl/Matrix4.h"

#include <vector>

class MatrixStack {
public:
    MatrixStack() : matrices_(1) {}

    const Matrix4& top() const { return matrices_.back(); }
    void load(const Matrix4& matrix) { matrices_.back() = matrix; }
    // Multiplies on the right, as every GL matrix call does.
    void multiply(const Matrix4& matrix) { matrices_.back() = matrices_.back() * matrix; }
    void push() { matrices_.push_back(matrices_.back()); }
    void pop();

private:
    std::vector<Matrix4> matrices_;
};
