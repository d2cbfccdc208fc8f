// Helpers for the tests of the scenes that keep their objects in an ObjectList: a wrapper
// that notes the modelview matrix each object is drawn with, flat-coloured textures, and
// picture files in a scratch working directory.
#pragma once

#include "geometry/ObjectList.h"
#include "platform/gl.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct ObjectDraw {
    std::string name;
    std::array<double, 16> modelview;
};

// Stands in the list for an object it owns: notes the draw, then lets the object draw.
class ObjectSpy : public SceneObject {
public:
    ObjectSpy(std::unique_ptr<SceneObject> wrapped, std::string spyName, std::vector<ObjectDraw>& drawLog)
        : inner(std::move(wrapped)), name(std::move(spyName)), log(drawLog) {}
    void draw(float seconds) override {
        ObjectDraw seen{name, {}};
        glGetDoublev(GL_MODELVIEW_MATRIX, seen.modelview.data());
        log.push_back(seen);
        inner->draw(seconds);
    }
    void animate() override { inner->animate(); }

    std::unique_ptr<SceneObject> inner;
    std::string name;
    std::vector<ObjectDraw>& log;
};

// Wraps every object of the list, in order, under the given names.
inline void spyOn(ObjectList* head, const std::vector<std::string>& names, std::vector<ObjectDraw>& log) {
    size_t i = 0;
    for (ObjectList* node = head; node; node = node->getNext(), ++i) {
        node->object = std::make_unique<ObjectSpy>(std::move(node->object), names.at(i), log);
    }
}

// A 4 by 4 texture of one colour, filtered linearly as the program's textures are.
inline GLuint flatTexture(unsigned char r, unsigned char g, unsigned char b) {
    std::vector<unsigned char> texels;
    for (int i = 0; i < 16; ++i) {
        texels.insert(texels.end(), {r, g, b});
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, 4, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return name;
}

// The colour of texel (0, 0) of a texture, as the GL holds it.
inline std::array<int, 3> firstTexel(GLuint name) {
    GLint width = 0;
    GLint height = 0;
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    if (width <= 0 || height <= 0) {
        return {-1, -1, -1};
    }
    std::vector<unsigned char> texels(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    return {texels[0], texels[1], texels[2]};
}

// While it lives the working directory is a fresh folder with an empty data/ folder in it;
// writeBmp and writeFile put files there.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // A 4 by 4, 24-bit uncompressed BMP of one colour.
    void writeBmp(const std::string& relativePath, unsigned char r, unsigned char g, unsigned char b);
    void writeFile(const std::string& relativePath, const std::string& bytes);
    void remove(const std::string& relativePath);

private:
    std::string folder_;
    std::string previous_;
};
