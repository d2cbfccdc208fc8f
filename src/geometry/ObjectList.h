// One node of the chain in which a scene keeps its objects; the first node stands for the
// whole list. Each node owns its object and the rest of the chain behind it.
#pragma once

#include "geometry/SceneObject.h"

#include <memory>

class ObjectList {
public:
    explicit ObjectList(std::unique_ptr<SceneObject> nodeObject);
    ObjectList(const ObjectList&) = delete;
    ObjectList& operator=(const ObjectList&) = delete;
    // Destroys the rest of the chain first, then this node's object: a chain's objects go
    // from the last to the first.
    virtual ~ObjectList();

    // Links a new node holding `newObject` after the last node. False when the node could
    // not be made; the chain is then unchanged and the object is released.
    bool append(std::unique_ptr<SceneObject> newObject);
    ObjectList* getNext() const { return next.get(); }

    std::unique_ptr<SceneObject> object;
    std::unique_ptr<ObjectList> next;
};
