#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "assets/particle_emitter.h"
#include "game/backdrop/environment.h"
#include "game/sound/channel_pool.h"
#include "game/world/effects.h"
#include "game/world/nearest_grid.h"
#include "game/world/ship_grid.h"
#include "game/world/ship_spot.h"
#include "game/world/world_objects.h"

// The scene of one mission: its ships, controllers, projectiles and blasts, the camera
// that follows the player's ship, the positional sound, four particle emitters (two under
// the ships, two over them) and the backdrop. It decides the order of each frame's passes
// and drawing, and which projectiles and blasts meet which ships.
class World : public WorldEffects {
public:
    // Empty lists, a pool of 64 channels over 1000 x 1000 pixels, four empty emitters
    // and a plain backdrop that draws nothing.
    static std::shared_ptr<World> Create();

    // One frame: backdrop, emitters, controllers, ships, projectiles, blasts, then the
    // sound listener at the player's ship.
    void Update();
    void UpdateEmitters();
    // Drops controllers whose ship is dead or that are retired; updates the rest.
    void UpdateControllers();
    // Updates every ship and drops those whose health is not above 0.
    void UpdateShips();
    // Moves every projectile, lets each meet every ship of another team that it can
    // reach, drops the dead.
    void UpdateProjectiles();
    // Updates every blast and applies it to every ship of another team within its reach.
    void UpdateBlasts();

    // Centres the camera on the player's ship (when there is one) and draws the scene
    // from back to front.
    void Draw();
    void DrawShips(int offsetX, int offsetY);
    void DrawProjectiles(int offsetX, int offsetY);

    // Links the controller to the ship and the world's ship list, then appends both.
    void AddShip(Ship* ship, ShipController* controller);

    // The ship nearest to (x, y) that a pilot of that team may take for an enemy: one
    // with a side other than `team` (a ship without a controller has none) and a health
    // of 0 or more. Distances and ties are those of a walk through the list in order
    // (ShipChoice::NearestAmong over the truncated positions). While the controllers pass
    // runs, ships neither move nor change side or health (controllers only steer,
    // throttle and fire), so each side is filed into a grid once per pass and every pilot
    // of the other side searches that; outside the pass it is filed afresh on each call.
    NearestShip nearestEnemyOf(int team, int32_t x, int32_t y);

    // Keeps an entity of the mission alive until it is released (or the world goes), so
    // that the lists, targets and back references, which do not own, never dangle.
    template <typename T>
    T* keep(std::shared_ptr<T> object) {
        T* kept = object.get();
        kept_.emplace(kept, std::move(object));
        return kept;
    }
    // Lets go of a kept entity that nothing of the mission refers to any more: dead
    // projectiles and spent blasts, so that memory stays flat in a long battle. It is
    // freed at the start of the next frame, so the pass that let it go may still use
    // it. Nothing happens for an entity the world does not keep.
    void release(const void* object);
    // How many entities the world keeps. Lost ships stay (their pilots fly on), so it
    // grows with the losses of a battle, not with its shots.
    size_t keptCount() const { return kept_.size(); }

    // The mission's escorts, the player's ship among them: the ships raider pilots
    // choose among. Not owned; null in a world without a mission.
    const std::list<Ship*>* escortShips = nullptr;
    std::list<Ship*> ships;
    std::list<ShipController*> controllers;
    std::list<Projectile*> projectiles;
    std::list<WorldBlast*> blasts;
    // Its ship is the camera target and the listener of positional sound.
    ShipController* playerController = nullptr;
    // Added to world coordinates when drawing.
    float cameraX = 0.0f, cameraY = 0.0f;
    std::shared_ptr<Environment> environment;

private:
    // The player's ship, or null when there is no player controller or it has no ship.
    Ship* followedShip() const;

    std::unordered_map<const void*, std::shared_ptr<void>> kept_;
    std::vector<std::shared_ptr<void>> released_;  // freed when the next frame starts
    // Ships neither move nor come and go during the projectile and blast passes, so each
    // pass files them once and asks the grid which ones a projectile or blast can reach.
    // The grid hands them out in list order: the same meetings in the same order as a
    // walk through the whole list, only without the ones that cannot hit.
    ShipGrid shipGrid_;
    bool controllersPassRunning_ = false;
    std::map<int, NearestGrid> enemies_;  // by the asking team
};
