#include "scenes/SphereScene.h"

#include "show/ShowFacts.h"
#include "geometry/Cube.h"
#include "geometry/WobbleSphere.h"
#include "image/Texture.h"
#include "platform/gl.h"

namespace {

// Seconds into the scene after which the group starts its approach.
constexpr float kApproachStart = 9.849f;

}  // namespace

SphereScene::SphereScene(float startSeconds, float durationSeconds) : Scene(startSeconds, durationSeconds) {
    background = std::make_unique<Backdrop>(show::kSphereBackdrop);
    objects = std::make_unique<ObjectList>(
        std::make_unique<Cube>(Vec3(-4, -1, -4), 0.0, 0.0, 2.0, Color(1.0f, 0.0f, 0.0f, 1.0f)));
    objects->append(std::make_unique<Cube>(Vec3(-4, -1, 4), 0.0, 0.0, 2.0, Color(0.0f, 1.0f, 0.0f, 1.0f)));
    objects->append(std::make_unique<Cube>(Vec3(4, -1, -4), 0.0, 0.0, 2.0, Color(0.0f, 0.0f, 1.0f, 1.0f)));
    objects->append(std::make_unique<Cube>(Vec3(4, -1, 4), 0.0, 0.0, 2.0, Color(1.0f, 1.0f, 0.0f, 1.0f)));
    objects->append(std::make_unique<WobbleSphere>());
    cursor = objects.get();
}

SphereScene::~SphereScene() = default;

void SphereScene::draw(float seconds) {
    Scene::draw(seconds);
    glPushMatrix();
    background->draw(seconds);
    glPopMatrix();
    glTranslatef(0.0f, 0.0f, -4.0f);
    const float intoScene = seconds - start;
    if (intoScene > kApproachStart) {
        // (r - 8.849)(r - 9.849) for r seconds into the scene: zero at the threshold, so the
        // group sets off without a jump, then comes at the viewer ever faster.
        const float d = intoScene - 12.811f;
        const float c = (d + 3.962f) * (d + 2.962f);
        glTranslatef(0.0f, 0.0f, c);
    }
    for (cursor = objects.get(); cursor; cursor = cursor->getNext()) {
        cursor->object->draw(seconds);
    }
    cursor = objects.get();
}

void SphereScene::load() {
    // A name from an earlier GL context would name some other picture in this one.
    background->texture = 0;
    loadTexture(background->fileName, show::kBackdropLoadFailure, background->texture);
}
