/*
 * Implements the raking laser array as seven independent raking beams. Fire rearms the frame count
 * and resets every stored length to the range. Update, through updateBeamWeapon, works each beam
 * along the heading plus its offset and writes the result to that beam's slot in beamLengths. Draw
 * starts each beam's strands on the owner's rim. The beam index ties an offset to its length.
 */
#include "game/weapons/raking_laser_array.h"

#include "game/weapons/beam.h"
#include "game/world/math_util.h"
#include "game/world/ship.h"
#include "game/world/ship_info.h"

std::shared_ptr<RakingLaserArray> RakingLaserArray::Create(Ship* ship, World* world) {
    auto array = std::make_shared<RakingLaserArray>();
    array->owner = ship;
    array->world = world;
    array->damage = 20.0f;
    array->range = 250;
    array->jitter = 1.0f;
    array->red = 255;
    array->green = 55;
    array->blue = 200;
    return array;
}

void RakingLaserArray::Update() {
    updateBeamWeapon(*this, [this] {
        // Beams are worked in beamOffsets order, leftmost (-45) first. Each updates only its own
        // slot.
        for (int beam = 0; beam < beamCount; ++beam) UpdateBeam(beamLengths[beam], beamDirection(beam));
    });
}

float RakingLaserArray::FiringArc() const { return 60.0f; }

void RakingLaserArray::Fire() {
    beamFrames = 2;
    // All seven slots go back to full range, so each beam searches anew on every firing.
    beamLengths.fill(range);
    releaseDeadOwner();
}

void RakingLaserArray::Draw(int offsetX, int offsetY) {
    if (!owner) return;
    for (int beam = 0; beam < beamCount; ++beam)
        DrawBeam(offsetX, offsetY, beamLengths[beam], beamDirection(beam));
}

// length is a slot of beamLengths that workBeam updates in place, so the beam keeps its length
// into the next frame.
void RakingLaserArray::UpdateBeam(int& length, float direction) {
    workBeam(*this, direction, length,
             [this, direction](const Ship& ship) { return BeamHits(ship, direction); });
}

int RakingLaserArray::BeamHits(const Ship& ship, float direction) const {
    return beamSegmentHits(*owner, direction, range, ship);
}

void RakingLaserArray::DrawBeam(int offsetX, int offsetY, int length, float direction) {
    // A ship without a type has no rim, so its beams start at the centre. With radius 30 and
    // direction 0, the strands start 30 px along x from the centre.
    const int rim = owner->type ? owner->type->radius : 0;
    const double startX = double{owner->x} + offsetX + double{MathUtil::Cos(direction)} * rim;
    const double startY = double{owner->y} + offsetY + double{MathUtil::Sin(direction)} * rim;
    drawBeamStrands(*this, static_cast<float>(startX), static_cast<float>(startY), direction, length);
}

float RakingLaserArray::beamDirection(int beam) const {
    // The sum is not wrapped. For example, heading 350 with offset 45 gives 395.
    return static_cast<float>(double{owner->heading} + beamOffsets[beam]);
}
