/*
 * Pops the stack while always keeping one current matrix.
 */
#include "platform/web/fixedgl/MatrixStack.h"

void MatrixStack::pop() {
    if (matrices_.size() > 1) {
        matrices_.pop_back();
    }
}
