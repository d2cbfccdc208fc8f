// A picture that fills the whole window behind everything drawn after it in the frame.
#pragma once

#include "geometry/SceneObject.h"
#include "platform/gl.h"

class Backdrop : public SceneObject {
public:
    static constexpr int kFileNameSize = 256;

    // Copies the name, terminator included. A name that does not fit (or no name) is
    // refused: fileName is left empty, so the scene's load reports the file as missing
    // instead of opening a cut-off name.
    explicit Backdrop(const char* name);
    ~Backdrop() override;

    // Draws the picture as a full-window quad that writes no depth, then sets the
    // perspective projection; leaves the modelview at identity, lighting on, texturing off.
    void draw(float seconds) override;
    void animate() override;

    char fileName[kFileNameSize];
    // Set by the owning scene's load; 0 (no texture) until a picture has loaded.
    GLuint texture = 0;
};
