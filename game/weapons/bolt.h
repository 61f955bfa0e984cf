#pragma once

#include <memory>
#include <string>

#include "game/world/projectile.h"

// A bolt of light fired by the gatling guns. It harms the first ship of the other side
// whose circle its path touches, with a little blast that pushes the ship, and dies.
// The kinds differ in how they fly, how they look and how hard their hit pushes.
class Bolt : public Projectile {
public:
    // A streak of its length reaching ahead of its position along its flight.
    void Draw(int offsetX, int offsetY) override;
    // Tests the path from the head back to where the tail was a frame ago, so the
    // paths of consecutive frames overlap by the bolt's length. On a hit: damage, the
    // hit sparks (unless the hit effect is "nothing"), a push-only blast, the impact
    // sound, and the bolt is dead. A dead bolt hits nothing.
    void Collide(Ship& ship) override;
    // The box of its path; nowhere once dead.
    ReachBox reach() override;

    void SetLook(int redLevel, int greenLevel, int blueLevel, int lengthPixels, float lineWidth,
                 float alphaLevel, const std::string& hitEffectName);

    // The look.
    int red = 0, green = 0, blue = 0;
    int length = 0;      // pixels
    float width = 0.0f;  // line width
    float alpha = 0.0f;
    float angle = 0.0f;     // degrees, the direction of flight
    std::string hitEffect;  // a particle effect, or "nothing" for no sparks

protected:
    explicit Bolt(int hitBlastForce) : hitForce_(hitBlastForce) {}

    // What every bolt's Create does: launched at (x, y) along the angle, with the
    // default look of an orange streak 15 pixels long.
    template <typename Kind>
    static std::shared_ptr<Kind> make(int x, int y, float angle, int speed, float life, float damage,
                                      int team, World* world) {
        auto bolt = std::make_shared<Kind>();
        bolt->launch(x, y, angle, speed, life, damage, team, world);
        bolt->angle = angle;
        bolt->SetLook(255, 125, 0, 15, 1.2f, 1.0f, "nothing");
        return bolt;
    }

private:
    // The path from the head back to where the tail was a frame ago, in whole pixels.
    struct Path {
        int headX, headY, tailX, tailY;
    };
    // What the path follows from; while none of it changes the path stays the same.
    struct PathInputs {
        float x, y, angle, velocityX, velocityY, frameTime;
        int length;
        bool operator==(const PathInputs&) const = default;
    };
    // Worked out once a frame: the world asks for the reach and then offers the bolt
    // one ship after another, and the trigonometry would otherwise be redone for each.
    const Path& path();

    int hitForce_;  // the force of the blast a hit sets off
    PathInputs pathInputs_{};
    Path path_{};
    bool pathKnown_ = false;
};

// The plain bolt: flies straight.
class LaserBolt : public Bolt {
public:
    LaserBolt() : Bolt(6000) {}
    // At (x, y) with velocity speed along the angle; not yet in any list.
    static std::shared_ptr<LaserBolt> Create(int x, int y, float angle, int speed, float life, float damage,
                                             int team, World* world);
};
