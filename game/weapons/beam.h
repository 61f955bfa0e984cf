#pragma once

#include <functional>
#include <string>

#include "game/frame_time.h"
#include "platform/random.h"

class Ship;
class Weapon;

// What the single raking beam and the fanned array share: how one beam finds and wears
// down its target, how it sounds, and how its strands flicker. The two weapon classes
// keep the same field names, so one piece of code serves both.

// Whether the segment of `range` pixels from the owner's centre along `direction`
// touches the ship's circle.
int beamSegmentHits(const Ship& owner, float direction, int range, const Ship& ship);

// Works one beam of the weapon along `direction`: the enemy nearest by centre distance
// among those `hits` accepts, and never one 317 pixels away or more, stops the beam,
// which takes its length from that distance, flashes "laser_fire" there and deals a
// frame's share of the weapon's damage. With no such enemy the length stays.
void workBeam(const Weapon& weapon, float direction, int& length,
              const std::function<int(const Ship&)>& hits);

// Plays the beam's sound at the owner through the world's channel pool.
void playBeamSound(const Weapon& weapon, const std::string& sound, float volume);

// Sets the draw state of one strand: random alpha and width, the direction give or take
// the jitter, and each colour channel between its base value (exclusive) and white.
void setStrandLook(float direction, float jitter, int red, int green, int blue);
// The strand's line, `length` pixels give or take 2 from its start along the rotation set.
void drawStrandLine(float startX, float startY, int length);

// One frame of a beam weapon: the sound timer runs; a beam fired within the last two
// frames works and sounds at most once per repeat; the frame count runs down.
template <typename BeamWeapon, typename WorkBeams>
void updateBeamWeapon(BeamWeapon& weapon, WorkBeams workBeams) {
    weapon.soundTimer = static_cast<float>(double{weapon.soundTimer} - frameTime);
    if (weapon.beamFrames >= 0 && weapon.owner) {
        workBeams();
        if (!(weapon.soundTimer > 0)) {
            playBeamSound(weapon, weapon.fireSound, weapon.soundVolume);
            weapon.soundTimer = weapon.soundRepeat;
        }
    }
    --weapon.beamFrames;
}

// Draws one to three strands of about `length` pixels from (startX, startY) along
// `direction`, but only in the frame the beam was fired in (frame count above 0). The
// draw state stays as the last strand set it.
template <typename BeamWeapon>
void drawBeamStrands(const BeamWeapon& weapon, float startX, float startY, float direction, int length) {
    if (!(weapon.beamFrames > 0)) return;
    const int strands = Rand(1, 3);
    for (int strand = 0; strand < strands; ++strand) {
        setStrandLook(direction, weapon.jitter, weapon.red, weapon.green, weapon.blue);
        drawStrandLine(startX, startY, length);
    }
}
