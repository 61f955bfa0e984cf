#pragma once

#include <array>
#include <memory>
#include <string>

#include "game/weapons/weapon.h"

// Seven raking beams fanned from 45 degrees left to 45 degrees right of the heading,
// each stopping at its own target. A ship crossed by several beams takes the damage once
// per beam. Each beam runs along its own direction; the owner's heading is never turned
// to aim one, so it cannot drift.
class RakingLaserArray : public Weapon {
public:
    static constexpr int beamCount = 7;
    // The beams' directions relative to the heading, in the order they are worked and drawn.
    static constexpr std::array<int, beamCount> beamOffsets = {-45, -30, -15, 0, 15, 30, 45};

    // Damage 20 per second per beam, reach 250, jitter 1, a pink base colour.
    static std::shared_ptr<RakingLaserArray> Create(Ship* ship, World* world);

    // Works the seven beams in the frame they were fired and the two after it.
    void Update() override;
    float FiringArc() const override;
    // Keeps the beams alive for this frame and the next two, each reaching its full
    // range until it finds a target; called every frame the ship fires.
    void Fire() override;
    // The seven beams' strands, only in a frame in which it fired.
    void Draw(int offsetX, int offsetY) override;

    // Works one beam along `direction` and stores its new length.
    void UpdateBeam(int& length, float direction);
    // Whether the full-range beam along `direction` touches the ship.
    int BeamHits(const Ship& ship, float direction) const;
    // One beam's strands of `length` pixels, starting on the owner's rim along `direction`.
    void DrawBeam(int offsetX, int offsetY, int length, float direction);

    // -1 until the first Fire; 2 after each. Works while 0 or more, drawn while above 0.
    int beamFrames = -1;
    float jitter = 0.0f;  // degrees either way each strand may stray
    std::string fireSound = "laser_2";
    float soundVolume = 0.15f;
    float soundTimer = 0.0f;  // seconds until the sound may play again
    float soundRepeat = 0.5f;
    std::array<int, beamCount> beamLengths{};  // pixels, in the order of beamOffsets
    int red = 0, green = 0, blue = 0;          // the strands' base colour

private:
    // The heading turned by the beam's offset.
    float beamDirection(int beam) const;
};
