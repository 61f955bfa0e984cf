/*
 * Blasts: timed circles of force that the world updates once a frame and then applies to ships.
 * SetOff makes a blast through Create and registers it with the world. Update counts its time
 * down, marks it done and removes it on the following update. Affect scales damage and push by how
 * near the ship's edge is to the centre and by how much of the time is left.
 */
#include "game/weapons/blast.h"

#include <cstdint>

#include "game/frame_time.h"
#include "game/weapons/bearing.h"
#include "game/world/math_util.h"
#include "game/world/ship.h"
#include "game/world/ship_info.h"
#include "game/world/world.h"
#include "platform/truncate.h"

namespace {

// A negative or NaN frame time counts as paused too.
bool paused() { return !(frameTime > 0); }

}  // namespace

std::shared_ptr<Blast> Blast::Create(World* world, int team, float x, float y, float radius, float force,
                                     float damage, float duration) {
    auto blast = std::make_shared<Blast>();
    blast->world = world;
    blast->team = team;
    blast->x = x;
    blast->y = y;
    blast->radius = truncToInt(radius);
    blast->force = truncToInt(force);
    blast->damage = truncToInt(damage);
    blast->duration = duration;
    blast->timeLeft = duration;
    return blast;
}

Blast* Blast::SetOff(World* world, int team, float x, float y, float radius, float force, float damage,
                     float duration) {
    // The world holds the ownership; the blast list keeps only the raw pointer.
    Blast* blast = world->keep(Create(world, team, x, y, radius, force, damage, duration));
    world->blasts.push_back(blast);
    return blast;
}

void Blast::Update() {
    if (paused()) return;
    if (done == 1) {
        // Nothing but the list refers to a blast; the world frees it after this frame.
        if (world) {
            // The blast leaves the list before the world lets it go, so the list never points at a
            // freed blast.
            world->blasts.remove(this);
            world->release(this);
        }
        return;
    }
    timeLeft = static_cast<float>(double{timeLeft} - frameTime);
    // A blast whose time runs out is marked done in that frame, and the next unpaused Update
    // removes it.
    if (!(timeLeft > 0)) {
        timeLeft = 0;
        done = 1;
    }
}

ReachBox Blast::reach() const {
    if (radius < 1) return ReachBox::nowhere();
    return ReachBox::around(x, y, radius);
}

void Blast::Affect(Ship& ship) {
    if (paused() || !(timeLeft > 0) || radius < 1 || !ship.type) return;
    const int r = ship.type->radius;
    const double sx = ship.x, sy = ship.y;
    // This bounding-box test rejects distant ships before any distance is worked out.
    if (sx + r < double{x} - radius || sx - r > double{x} + radius || sy + r < double{y} - radius ||
        sy - r > double{y} + radius)
        return;
    const int64_t centreToShip =
        MathUtil::Distance(truncToInt(sx), truncToInt(sy), truncToInt(x), truncToInt(y));
    // This measures to the ship's edge. A ship that covers the centre gets a negative distance,
    // which counts as 0, or full strength.
    int64_t edgeDistance = centreToShip - r;
    if (!(edgeDistance < radius)) return;
    if (edgeDistance <= 0) edgeDistance = 0;
    const double away = bearingDegrees(x, y, sx, sy);
    const double age = double{duration} - timeLeft;
    // A blast that has not yet been updated has an age of 0, so its first push is given no time.
    const double step = age < frameTime ? age : double{frameTime};
    // With a radius of 50, an edge distance of 25 and 0.125 of 0.25 seconds left, the strength is
    // 0.5 x 0.5 = 0.25. A zero duration never gets here, because its time left is 0.
    const double strength =
        (1.0 - static_cast<double>(edgeDistance) / radius) * (double{timeLeft} / duration);
    ship.TakeDamage(static_cast<float>(strength * damage));
    // The push direction is truncated to whole degrees, pointing from the centre toward the ship.
    ship.Push(truncToInt(away), static_cast<float>(strength * force), static_cast<float>(step));
}
