/*
 * Implements the raking laser on the shared beam helpers. Fire rearms beamFrames and stretches the
 * beam to full range. Update hands updateBeamWeapon a step in which workBeam adjusts beamLength
 * along the heading using BeamHits. Draw lays strands of that length from the ship's centre.
 */
#include "game/weapons/raking_laser.h"

#include "game/weapons/beam.h"
#include "game/world/ship.h"

std::shared_ptr<RakingLaser> RakingLaser::Create(Ship* ship, World* world) {
    auto laser = std::make_shared<RakingLaser>();
    laser->owner = ship;
    laser->world = world;
    laser->damage = 20.0f;
    laser->range = 250;
    laser->jitter = 1.0f;
    laser->red = 255;
    laser->green = 55;
    laser->blue = 0;
    return laser;
}

void RakingLaser::Update() {
    updateBeamWeapon(*this, [this] {
        workBeam(*this, owner->heading, beamLength, [this](const Ship& ship) { return BeamHits(ship); });
    });
}

float RakingLaser::FiringArc() const { return 15.0f; }

void RakingLaser::Fire() {
    beamFrames = 2;
    // Each Fire restores the full length, so a beam cut short by a target reaches out again once
    // that target is gone.
    beamLength = range;
    releaseDeadOwner();
}

void RakingLaser::Draw(int offsetX, int offsetY) {
    if (!owner) return;
    drawBeamStrands(*this, static_cast<float>(double{owner->x} + offsetX),
                    static_cast<float>(double{owner->y} + offsetY), owner->heading, beamLength);
}

int RakingLaser::BeamHits(const Ship& ship) const {
    // The test uses the full range, not beamLength, so a ship nearer than the current end is still
    // found.
    return beamSegmentHits(*owner, owner->heading, range, ship);
}
