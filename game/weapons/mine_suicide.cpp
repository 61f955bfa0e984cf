/*
 * Implements the suicide charge. Each frame, Update scans the world's ships and calls Detonate at
 * the first opposing ship whose edge is within the trigger distance. Draw shows that distance as a
 * faint disc. Detonate destroys the owner by damaging it beyond its health, then sets off a blast
 * of the owner's side at the owner's position.
 */
#include "game/weapons/mine_suicide.h"

#include <cstdint>

#include "game/weapons/blast.h"
#include "game/weapons/ship_sides.h"
#include "game/world/math_util.h"
#include "game/world/ship_info.h"
#include "game/world/world.h"
#include "platform/draw.h"
#include "platform/random.h"
#include "platform/truncate.h"

namespace {

constexpr float blastReach = 1.1f;  // of the trigger distance
constexpr float blastForce = 8000000.0f;
constexpr float blastSeconds = 0.1f;

}  // namespace

std::shared_ptr<MineSuicide> MineSuicide::Create(Ship* ship, World* world) {
    auto mine = std::make_shared<MineSuicide>();
    mine->owner = ship;
    mine->world = world;
    mine->range = 90;
    mine->damage = 50.0f;
    return mine;
}

void MineSuicide::Update() {
    // Without an owner there is no position to measure from, so nothing can trigger.
    if (!owner) return;
    for (Ship* ship : world->ships) {
        if (!opposingSides(*owner, *ship)) continue;
        const int64_t squared = MathUtil::DistanceSquared(truncToInt(ship->x), truncToInt(ship->y),
                                                          truncToInt(owner->x), truncToInt(owner->y));
        // Distance is measured to the target's edge. For example, a ship of radius 20 triggers
        // when its centre is within 90 + 20 = 110 px, that is, a squared distance below 12100. A
        // ship without a type counts as a point.
        const int64_t reach = int64_t{range} + (ship->type ? ship->type->radius : 0);
        if (squared < reach * reach) {
            Detonate();
            return;
        }
    }
}

void MineSuicide::Draw(int offsetX, int offsetY) {
    if (!owner) return;
    SetBlend(BlendMode::Alpha);
    // A fresh random alpha on every draw is what makes the disc flicker.
    SetAlpha(Rnd(0.01f, 0.06f));
    SetRotation(0);
    // DrawOval takes a corner and a size. With range 90 the box is 180 px square, its corner 90 px
    // up and left of the owner.
    const auto left = static_cast<float>(double{owner->x} - range + offsetX);
    const auto top = static_cast<float>(double{owner->y} - range + offsetY);
    DrawOval(left, top, static_cast<float>(2.0 * range), static_cast<float>(2.0 * range));
}

void MineSuicide::Detonate() {
    // A repeat call, or one without an owner, does nothing more than release a dead owner, so the
    // blast happens at most once.
    if (detonated == 1 || !owner) {
        releaseDeadOwner();
        return;
    }
    // One more than the remaining health, so the owner's own charge is sure to destroy it.
    owner->TakeDamage(static_cast<float>(double{owner->health} + 1));
    detonated = 1;
    // The blast radius follows the range, and its damage is the charge's damage, not the damage
    // dealt to the owner.
    Blast::SetOff(world, teamOf(*owner), owner->x, owner->y, static_cast<float>(double{blastReach} * range),
                  blastForce, damage, blastSeconds);
}
