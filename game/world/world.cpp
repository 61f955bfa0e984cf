/*
 * Runs one frame of a mission. Update advances the environment, emitters, controllers, ships,
 * projectiles and blasts in that order, and Draw renders them under a camera centred on the
 * player's ship. The world keeps lists of ship, controller, projectile and blast pointers.
 * ShipGrid is rebuilt from the ship list before each collision pass, so only nearby opposing ships
 * are tested. Objects passed to release move from kept_ into released_, which is emptied at the
 * start of the next Update.
 */
#include "game/world/world.h"

#include <iterator>

#include "game/frame_time.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/truncate.h"

namespace {

// Whether the ship is on another side than `team`. A ship without a controller has no
// side, and nothing of another side meets it.
bool opposes(int team, const Ship& ship) { return ship.controller && ship.controller->team != team; }

}  // namespace

// Each world gets its own sound channel pool, four particle emitters and an environment; ships and
// controllers come in later through AddShip.
std::shared_ptr<World> World::Create() {
    auto world = std::make_shared<World>();
    world->channelPool = ChannelPool::Create(64, 1000, 1000);
    world->emitter1 = ParticleEmitter::Create();
    world->emitter2 = ParticleEmitter::Create();
    world->emitter3 = ParticleEmitter::Create();
    world->emitter4 = ParticleEmitter::Create();
    world->environment = std::make_shared<Environment>();
    return world;
}

// Both the camera and the sound listener follow this ship; there is none without a player
// controller.
Ship* World::followedShip() const { return playerController ? playerController->ship : nullptr; }

// An object that is not in kept_ is ignored; a found one is parked in released_ until the next
// Update clears that list, so it outlives the pass that released it.
void World::release(const void* object) {
    const auto found = kept_.find(object);
    if (found == kept_.end()) return;
    released_.push_back(std::move(found->second));
    kept_.erase(found);
}

void World::Update() {
    // Clearing first keeps anything released during the previous frame alive until the end of that
    // frame.
    released_.clear();
    environment->Update();
    UpdateEmitters();
    // Controllers act before ships update, so this frame's flags reach this frame's Move.
    UpdateControllers();
    UpdateShips();
    UpdateProjectiles();
    UpdateBlasts();
    // Without a player's ship there is no listener; cued sounds wait for one.
    if (const Ship* listener = followedShip())
        channelPool->Update(truncToInt(listener->x), truncToInt(listener->y));
}

void World::UpdateEmitters() {
    for (ParticleEmitter* emitter : {emitter1.get(), emitter2.get(), emitter3.get(), emitter4.get()})
        emitter->Update(frameTime);
}

NearestShip World::nearestEnemyOf(int team, int32_t x, int32_t y) {
    // Outside the controller pass the cache is dropped on every call, so positions are current.
    // Inside the pass, one index per team serves every controller for the whole frame.
    if (!controllersPassRunning_) enemies_.clear();
    // try_emplace builds a team's index only the first time that team is asked for.
    const auto [entry, added] = enemies_.try_emplace(team);
    if (added) {
        std::vector<ShipSpot> spots;
        for (Ship* ship : ships)
            if (ship->controller && ship->controller->team != team && ship->health >= 0)
                spots.push_back({ship, truncToInt(ship->x), truncToInt(ship->y)});
        entry->second.rebuild(std::move(spots));
    }
    return entry->second.nearest(x, y);
}

void World::UpdateControllers() {
    // Ships have moved since the last pass, so indexes built then are stale.
    enemies_.clear();
    controllersPassRunning_ = true;
    for (auto it = controllers.begin(); it != controllers.end();) {
        ShipController* controller = *it;
        // A controller whose ship has died, or that set retired, leaves the list without being
        // updated; a controller with no ship stays in the list.
        if ((controller->ship && controller->ship->health <= 0) || controller->retired == 1) {
            it = controllers.erase(it);
            continue;
        }
        controller->Update();
        ++it;
    }
    controllersPassRunning_ = false;
}

void World::UpdateShips() {
    for (auto it = ships.begin(); it != ships.end();) {
        Ship* ship = *it;
        ship->Update();
        // Not above 0 also catches NaN health; the dead ship leaves the list only after the Update
        // that saw it dead has run.
        if (!(ship->health > 0))
            it = ships.erase(it);
        else
            ++it;
    }
}

void World::UpdateProjectiles() {
    for (Projectile* projectile : projectiles) projectile->Update();
    // Rebuilt here because UpdateShips has moved ships and removed dead ones since the last
    // filing.
    shipGrid_.rebuild(ships);
    for (Projectile* projectile : projectiles)
        for (Ship* ship : shipGrid_.near(projectile->reach()))
            if (opposes(projectile->team, *ship)) projectile->Collide(*ship);
    // Nothing but this list refers to a projectile, so a dead one is let go at once.
    projectiles.remove_if([this](const Projectile* projectile) {
        if (projectile->dead != 1) return false;
        release(projectile);
        return true;
    });
}

void World::UpdateBlasts() {
    // Rebuilt so that each blast is tested against the ships as they stand after the projectile
    // pass.
    shipGrid_.rebuild(ships);
    for (auto it = blasts.begin(); it != blasts.end();) {
        WorldBlast* blast = *it;
        // A spent blast takes itself out of the list in its update, so step on first.
        it = std::next(it);
        // The blast updates before it affects ships, so its reach is the one for this frame.
        blast->Update();
        for (Ship* ship : shipGrid_.near(blast->reach()))
            if (opposes(blast->team, *ship)) blast->Affect(*ship);
    }
}

void World::Draw() {
    if (const Ship* followed = followedShip()) {
        // A ship at (500, 300) on an 800 by 600 display gives a camera of (-100, 0), which puts
        // the ship at the centre of the screen.
        cameraX = static_cast<float>(-double{followed->x} + displayWidth() * 0.5);
        cameraY = static_cast<float>(-double{followed->y} + displayHeight() * 0.5);
    }
    SetAlpha(1.0f);
    const int offsetX = truncToInt(cameraX);
    const int offsetY = truncToInt(cameraY);
    // Layers are drawn back to front: background, two emitters, ships, projectiles, two more
    // emitters, then the foreground.
    environment->DrawBackground(offsetX, offsetY);
    emitter1->Draw(offsetX, offsetY);
    emitter2->Draw(offsetX, offsetY);
    DrawShips(offsetX, offsetY);
    DrawProjectiles(offsetX, offsetY);
    emitter3->Draw(offsetX, offsetY);
    emitter4->Draw(offsetX, offsetY);
    environment->DrawForeground(offsetX, offsetY);
}

void World::DrawShips(int offsetX, int offsetY) {
    for (Ship* ship : ships) ship->Draw(offsetX, offsetY);
}

void World::DrawProjectiles(int offsetX, int offsetY) {
    for (Projectile* projectile : projectiles) projectile->Draw(offsetX, offsetY);
}

// The controller must not be null; it receives the world's ship list for its searches, and the
// ship's own controller field is not set here.
void World::AddShip(Ship* ship, ShipController* controller) {
    controller->ships = &ships;
    controller->ship = ship;
    controllers.push_back(controller);
    ships.push_back(ship);
}
