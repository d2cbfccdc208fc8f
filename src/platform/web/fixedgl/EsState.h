// The ES state the layer passes on (switches, blending, depth writes and test, the bound
// texture), as last set through it: a call that sets what is already set is not made again,
// and so does not end the run of primitives waiting to be drawn. Each value is unknown until
// it is first set, since a context the layer comes back to keeps what was set in it before.
#pragma once

#include <GLES3/gl3.h>

#include <map>

class EsState {
public:
    // Each records the value and is true when it differs from the one known (the call is due).
    bool capability(GLenum capability, bool on) { return capabilities_[capability].set(on); }
    bool blendFunc(GLenum source, GLenum destination) { return blend_.set({source, destination}); }
    bool depthFunc(GLenum function) { return depthFunc_.set(function); }
    bool depthMask(GLboolean write) { return depthMask_.set(write != GL_FALSE); }
    bool texture(GLuint name) { return texture_.set(name); }
    // A deleted texture unbinds itself if it was bound.
    void forgetTexture() { texture_ = {}; }

private:
    template <typename T>
    struct Known {
        bool known = false;
        T value{};
        bool set(const T& v) {
            const bool changes = !known || !(value == v);
            known = true;
            value = v;
            return changes;
        }
    };
    struct Blend {
        GLenum source, destination;
        bool operator==(const Blend& other) const { return source == other.source && destination == other.destination; }
    };

    std::map<GLenum, Known<bool>> capabilities_;
    Known<Blend> blend_;
    Known<GLenum> depthFunc_;
    Known<bool> depthMask_;
    Known<GLuint> texture_;
};
