// The show's one light, as Application::initGl sets it while the modelview is identity: white,
// shining along the view axis, with no ambient part. The fixedgl tests light their scenes alike.
#pragma once

namespace show {

struct Light {
    float position[4];
    float ambient[4];
    float diffuse[4];
    float specular[4];
};

constexpr Light kLight = {
    {0.0f, 0.0f, 1.0f, 0.0f},
    {0.0f, 0.0f, 0.0f, 0.0f},
    {1.0f, 1.0f, 1.0f, 1.0f},
    {1.0f, 1.0f, 1.0f, 1.0f},
};

}  // namespace show
