// Anything a scene keeps in its ObjectList and draws once per frame.
#pragma once

class SceneObject {
public:
    virtual ~SceneObject();
    // Draws the object; `seconds` is the show time the scene was drawn with.
    virtual void draw(float seconds) = 0;
    // Applies the object's own model transform and takes one animation step; called by draw.
    virtual void animate() = 0;
};
