#include "geometry/SceneObject.h"

// Defined here so that the class's virtual table lives in one place.
SceneObject::~SceneObject() = default;
