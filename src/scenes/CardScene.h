// The third part of the show: a tilted card turning about its vertical axis, showing nine
// pictures in turn with a glow when it faces the viewer, under an animated banner, beside a
// column of waving cubes.
#pragma once

#include "show/ShowFacts.h"
#include "geometry/Backdrop.h"
#include "geometry/ObjectList.h"
#include "platform/gl.h"
#include "scenes/Scene.h"

#include <memory>

class CardScene : public Scene {
public:
    static constexpr unsigned kCardCount = show::kCardCount;
    // Slot of the banner picture in cardTextures, after the nine cards.
    static constexpr unsigned kBannerSlot = kCardCount;

    CardScene(float startSeconds, float durationSeconds);
    ~CardScene() override;

    void draw(float seconds) override;
    void load() override;
    // One animation step for show time `seconds`: spin, glow, card change, banner frame.
    void advance(float seconds);

    // Cards 0 to 8, then the banner; 0 until a picture has loaded in the current context.
    std::unique_ptr<GLuint[]> cardTextures;
    unsigned cardIndex = 0;
    int bannerFrame = 0;
    // The five cubes, in drawing order.
    std::unique_ptr<ObjectList> objects;
    // Walks the list while drawing; back at the head between draws.
    ObjectList* cursor = nullptr;
    std::unique_ptr<Backdrop> background;
    // The card's turn about its vertical axis, in degrees; each half turn shows the next card.
    double spinAngle = -90.0;
    // Strength of the glow copy of the card.
    float glow = 0.0f;

private:
    void drawBanner();
    void drawCard();
    void drawCubes(float seconds);
};
