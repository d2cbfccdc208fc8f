/*
 * Keeps a scene's objects in a singly linked chain of owning nodes; each append walks to the tail,
 * so n appends cost about n²/2 steps.
 */
#include "geometry/ObjectList.h"

#include <new>

ObjectList::ObjectList(std::unique_ptr<SceneObject> nodeObject) : object(std::move(nodeObject)) {}

ObjectList::~ObjectList() {
    next.reset();
    object.reset();
}

bool ObjectList::append(std::unique_ptr<SceneObject> newObject) {
    ObjectList* last = this;
    while (last->next) {
        last = last->next.get();
    }
    std::unique_ptr<ObjectList> node(new (std::nothrow) ObjectList(std::move(newObject)));
    if (!node) {
        return false;
    }
    last->next = std::move(node);
    return true;
}
