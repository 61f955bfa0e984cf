#pragma once

#include <memory>
#include <string>

#include "game/weapons/weapon.h"

// A beam straight ahead along the heading. While the ship keeps firing, the beam reaches
// out to the nearest enemy it crosses (or its full range) and wears that ship down by
// its damage per second. It has no cool-down; its range is the beam's reach.
class RakingLaser : public Weapon {
public:
    // Damage 20 per second, reach 250, jitter 1, an orange-red base colour.
    static std::shared_ptr<RakingLaser> Create(Ship* ship, World* world);

    // Works the beam in the frame it was fired and the two after it.
    void Update() override;
    float FiringArc() const override;
    // Keeps the beam alive for this frame and the next two, reaching its full range
    // until it finds a target; called every frame the ship fires.
    void Fire() override;
    // The strands from the ship's centre, only in a frame in which it fired.
    void Draw(int offsetX, int offsetY) override;

    // Whether the full-range beam along the heading touches the ship.
    int BeamHits(const Ship& ship) const;

    // -1 until the first Fire; 2 after each. Works while 0 or more, drawn while above 0.
    int beamFrames = -1;
    float jitter = 0.0f;  // degrees either way each strand may stray
    int beamLength = 0;   // pixels the beam reaches this frame
    std::string fireSound = "laser_2";
    float soundVolume = 0.05f;
    float soundTimer = 0.0f;  // seconds until the sound may play again
    float soundRepeat = 0.5f;
    int red = 0, green = 0, blue = 0;  // the strands' base colour
};
