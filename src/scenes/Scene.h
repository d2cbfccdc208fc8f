// The base of the show's timed scenes: their times and the operations the Timeline calls.
#pragma once

class Scene {
public:
    Scene(float startSeconds, float durationSeconds);

    // Called once when the scene stops being current.
    virtual void leave() {}
    // Called once when the scene becomes current (never for the first scene of the show).
    virtual void enter() {}
    virtual ~Scene() = default;
    // Draws the scene for show time `seconds`; each scene subtracts its own start.
    virtual void draw(float seconds) { (void)seconds; }
    // Creates the scene's GL resources in the current context; runs again for every new context.
    virtual void load() {}

    float start;
    float end;
    float lastTime;
    float duration;
};
