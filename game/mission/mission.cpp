/*
 * Runs one mission: it builds the scene from a Level, spawns groups of ships on request, and
 * checks the convoy's state each frame. Spawners resolve a ship type, place the ship, give it a
 * controller chosen by a member-function pointer, and register both with the world and a mission
 * list. Other members prune these lists (dead ships, retired ships out of range), track the convoy
 * centre and the player's distance from it, and start the end-ship group as the clock runs out.
 */
#include "game/mission/mission.h"

#include <cmath>
#include <iostream>

#include "assets/print_line.h"
#include "game/backdrop/ocean_environment.h"
#include "game/hud/hud.h"
#include "game/weapons/weapon_factory.h"
#include "game/world/ai_controller.h"
#include "game/world/escort_pilot.h"
#include "game/world/math_util.h"
#include "game/world/player_controller.h"
#include "game/world/raider_pilot.h"
#include "game/world/ship.h"
#include "game/world/ship_info.h"
#include "game/world/world.h"
#include "platform/input.h"
#include "platform/number_text.h"
#include "platform/random.h"
#include "platform/truncate.h"

namespace {

// The formation escorts stand on a circle of this radius around the player.
constexpr int formationRadius = 150;
// The convoy line starts this far above the player.
constexpr int convoyLineStart = -200;
// The gap between two convoy ships along the heading, and their scatter.
constexpr int convoyGapMin = 275, convoyGapMax = 350;
// The largest offset, in pixels, of a convoy ship from its point on the line, on each axis.
constexpr int convoySpread = 50;
constexpr int startShipSpread = 750;
constexpr int endShipSpread = 750;

}  // namespace

// Set in Create before the world exists, so anything Create goes on to build already sees this
// mission as current.
std::shared_ptr<Mission> currentMission;

std::shared_ptr<Mission> Mission::Create(std::shared_ptr<Level> level) {
    auto mission = std::make_shared<Mission>();
    mission->hud = Hud::Create();
    currentMission = mission;
    mission->world = World::Create();
    mission->level = std::move(level);
    // The world points into this mission's list, so it stays valid only as long as the mission
    // does.
    mission->world->escortShips = &mission->escortShips;
    mission->timeLeft = static_cast<float>(mission->level->successSeconds);
    return mission;
}

void Mission::Start() {
    if (level->background == "Ocean")
        world->environment =
            OceanEnvironment::Create(level->groundCloudCover, level->airCloudCover, level->randomizeColour);
    // Applied only when the file gave a colour.
    if (level->colourGiven != 0) world->environment->setRGB(level->red, level->green, level->blue);
    printLine(floatToText(level->red) + ", " + floatToText(level->green) + ", " + floatToText(level->blue));

    const auto playerType = knownType(level->playerShip);
    if (!playerType) {
        std::cerr << "The level \"" << level->name << "\" cannot be played without the player's ship\n";
        failed = 1;
        exitRequested = 1;
        return;
    }
    // The player starts at (0, 0). Its controller must be set before SpawnConvoy, which reads the
    // player's speed through it.
    Ship* player = world->keep(WeaponFactory::CreateArmedShip(0, 0, playerType, world.get()));
    player->heading = static_cast<float>(level->convoyHeading);
    world->playerController = world->keep(PlayerController::Create(player, 0));
    // The player counts as an escort; retireEscort skips it by comparing controllers.
    escortShips.push_back(player);
    SpawnConvoy(0, convoyLineStart);
    SpawnStartShips(0, 0, startShipSpread);
    world->AddShip(player, world->playerController);
    // The convoy centre is still (0, 0) here, since it has not been computed yet.
    hud->radarMarkers.push_back(RadarMarker::Create(convoyCentreX, convoyCentreY, 0, 200, 0));
    FlushKeys();
}

Ship* Mission::playerShip() const {
    // Null when no player controller exists, as when Start ends early.
    return world->playerController ? world->playerController->ship : nullptr;
}

float Mission::againstConvoy() const {
    // Not wrapped: a heading of 270 gives 450.
    return static_cast<float>(static_cast<double>(level->convoyHeading) + 180);
}

std::shared_ptr<shipinfo> Mission::knownType(const std::string& name) const {
    auto type = shipinfo::Find(name);
    if (!type)
        std::cerr << "No ship type is named \"" << name << "\" (level \"" << level->name
                  << "\"): no ship is made for it\n";
    return type;
}

void Mission::enlist(std::shared_ptr<Ship> ship, float heading, float speed, ControllerMaker makeController,
                     std::list<Ship*>& into) {
    // The world keeps ownership and returns a raw pointer. Heading and speed are set before the
    // controller is made, so the controller sees them from its creation.
    Ship* placed = world->keep(std::move(ship));
    placed->heading = heading;
    placed->speed = speed;
    world->controllers.push_back(world->keep((this->*makeController)(*placed)));
    world->ships.push_back(placed);
    into.push_back(placed);
}

void Mission::spawnShip(const ShipEntry& entry, int x, int y, int spread, float heading, int shipinfo::*speed,
                        ControllerMaker makeController, std::list<Ship*>& into) {
    const auto type = knownType(entry.shipType);
    if (!type) return;
    // dy is drawn before dx, which sets the order in which random numbers are used.
    const int dy = Rand(-spread, spread);
    const int dx = Rand(-spread, spread);
    // `speed` selects which speed field of the type is used, for example maxSpeed or minSpeed.
    const float typeSpeed = static_cast<float>((*type).*speed);
    auto ship = WeaponFactory::CreateArmedShip(truncToInt(static_cast<double>(x) + dx),
                                               truncToInt(static_cast<double>(y) + dy), type, world.get());
    enlist(std::move(ship), heading, typeSpeed, makeController, into);
}

void Mission::spawnGroup(int x, int y, const std::list<ShipEntry>& ships, int spread,
                         ControllerMaker makeController, std::list<Ship*>& into, int markerRed,
                         int markerGreen) {
    // An empty group makes no radar marker either.
    if (ships.empty()) return;
    for (const ShipEntry& entry : ships)
        spawnShip(entry, x, y, spread, againstConvoy(), &shipinfo::maxSpeed, makeController, into);
    hud->radarMarkers.push_back(RadarMarker::Create(x, y, markerRed, markerGreen, 0));
}

void Mission::SpawnEnemies(int x, int y, const std::list<ShipEntry>& ships, int spread) {
    // Raiders get a red marker; escorts get a green one.
    spawnGroup(x, y, ships, spread, &Mission::raiderPilot, enemyShips, 255, 0);
}

void Mission::SpawnEscorts(int x, int y, const std::list<ShipEntry>& ships, int spread) {
    spawnGroup(x, y, ships, spread, &Mission::escortPilot, escortShips, 0, 200);
}

void Mission::RetireEscorts(int x, int y, const std::list<ShipEntry>& ships) {
    for (const ShipEntry& entry : ships) retireEscort(x, y, entry);
}

void Mission::retireEscort(int x, int y, const ShipEntry& entry) {
    Ship* weakest = nullptr;
    for (Ship* escort : escortShips) {
        if (escort->type->name != entry.shipType || escort->controller == world->playerController) continue;
        // The strict comparison keeps the first escort found among those with equal health.
        if (!weakest || escort->health < weakest->health) weakest = escort;
    }
    if (!weakest) return;
    escortShips.remove(weakest);
    if (ShipController* driver = weakest->controller) {
        world->controllers.remove(driver);
        driver->retired = 1;
        // The escort's controller is its pilot's inner one; the pilot keeps its place in
        // the world and goes on running, so the controller is handed a ship of its own
        // that no list holds and steers that one instead of the escort.
        driver->ship = world->keep(WeaponFactory::CreateArmedShip(x, y, knownType("Freighter"), world.get()));
    }
    // The escort is flown to the given point by a new AI controller added to the world.
    auto flight = AIController::Create(weakest, 0, "fly-to", nullptr);
    flight->flyToX = static_cast<float>(x);
    flight->flyToY = static_cast<float>(y);
    // As a start ship, it is removed by CullRetired once it is beyond radar range of the player.
    startShips.push_back(weakest);
    world->controllers.push_back(world->keep(std::move(flight)));
}

void Mission::SpawnStartShips(int x, int y, int spread) {
    for (const ShipEntry& entry : level->startShips)
        spawnShip(entry, x, y, spread, againstConvoy(), &shipinfo::maxSpeed, &Mission::idleController,
                  startShips);
}

void Mission::SpawnEndShips(int x, int y, int spread) {
    for (const ShipEntry& entry : level->endShips)
        spawnShip(entry, x, y, spread, againstConvoy(), &shipinfo::minSpeed, &Mission::escortPilot, endShips);
}

void Mission::SpawnConvoy(int x, int y) {
    const float heading = static_cast<float>(level->convoyHeading);
    int lineX = x, lineY = y;
    for (const ShipEntry& entry : level->convoyShips) {
        spawnShip(entry, lineX, lineY, convoySpread, heading, &shipinfo::maxSpeed, &Mission::convoyController,
                  convoyShips);
        // Each next convoy position steps a random 275 to 350 pixels along the heading from the
        // previous one.
        const int gap = Rand(convoyGapMin, convoyGapMax);
        lineX = truncToInt(lineX + double{MathUtil::Cos(heading)} * gap);
        lineY = truncToInt(lineY + double{MathUtil::Sin(heading)} * gap);
    }

    // The formation stands around the player's start, wherever the line begins.
    const int count = static_cast<int>(level->escortShips.size());
    // Needs the player controller to exist already, which Start ensures.
    const float playerSpeed = playerShip()->speed;
    int angle = 0;
    for (const ShipEntry& entry : level->escortShips) {
        const int formationX = truncToInt(formationRadius * double{MathUtil::Cos(static_cast<float>(angle))});
        const int formationY = truncToInt(formationRadius * double{MathUtil::Sin(static_cast<float>(angle))});
        // Integer division: 7 escorts step 51 degrees apart, ending at 306. With no escorts the
        // loop never runs, so count is never used as a divisor.
        angle += 360 / count;
        if (const auto type = knownType(entry.shipType))
            enlist(WeaponFactory::CreateArmedShip(formationX, formationY, type, world.get()), heading,
                   playerSpeed, &Mission::escortPilot, escortShips);
    }
    hud->radarMarkers.push_back(RadarMarker::Create(0, 0, 0, 200, 0));
}

std::shared_ptr<ShipController> Mission::convoyController(Ship& ship) {
    return AIController::Create(&ship, 0, "convoy", nullptr);
}

// No order: the ship keeps its speed and heading.
std::shared_ptr<ShipController> Mission::idleController(Ship& ship) {
    return AIController::Create(&ship, 0, "", nullptr);
}

std::shared_ptr<ShipController> Mission::escortPilot(Ship& ship) {
    return EscortPilot::Create(world.get(), &ship, 0, "escort", &convoyShips);
}

std::shared_ptr<ShipController> Mission::raiderPilot(Ship& ship) {
    // Raiders are on side 1 with orders to attack and get the convoy list as their targets.
    // Escorts are on side 0 and get the same list.
    return RaiderPilot::Create(world.get(), &ship, 1, "attack", &convoyShips);
}

void Mission::SkipTime() {
    // Example: successSeconds 300 and timeLeft 300 give timeLeft 270 and elapsed 30. Events before
    // 30 are dropped, and one at exactly 30 still fires.
    timeLeft = static_cast<float>(double{timeLeft} - 30);
    const float elapsed = static_cast<float>(static_cast<double>(level->successSeconds) - timeLeft);
    level->events.remove_if([elapsed](const LevelEvent& event) { return event.time < elapsed; });
}

void Mission::RemoveDead(std::list<Ship*>& ships) {
    // Written as "not above 0" so that a NaN health also counts as dead.
    ships.remove_if([](const Ship* ship) { return !(ship->health > 0); });
}

void Mission::UpdateConvoyCentre() {
    // With no convoy ship left there is nothing to average; the last centre stays.
    if (convoyShips.empty()) return;
    int32_t sumX = 0, sumY = 0, count = 0;
    for (const Ship* ship : convoyShips) {
        sumX = truncToInt(static_cast<double>(sumX) + ship->x);
        sumY = truncToInt(static_cast<double>(sumY) + ship->y);
        ++count;
    }
    // Integer division truncates toward zero: x values 10 and 11 give 21 / 2 = 10.
    convoyCentreX = sumX / count;
    convoyCentreY = sumY / count;
}

void Mission::CheckPlayerDistance() {
    const Ship& player = *playerShip();
    const int32_t px = truncToInt(player.x), py = truncToInt(player.y);
    // Starts from the centre distance and is replaced by any convoy ship that is closer. For
    // example, a centre 1000 away and a ship 600 away give 600.
    playerDistance = MathUtil::Distance(px, py, convoyCentreX, convoyCentreY);
    for (const Ship* ship : convoyShips) {
        const int32_t squared = MathUtil::DistanceSquared(px, py, truncToInt(ship->x), truncToInt(ship->y));
        // The square is compared in 64 bits, since playerDistance squared can exceed the 32-bit
        // range.
        if (int64_t{squared} < int64_t{playerDistance} * playerDistance)
            playerDistance = truncToInt(std::sqrt(static_cast<double>(squared)));
    }
    if (playerDistance > failDistance) failed = 1;
}

void Mission::CullRetired() {
    const Ship& player = *playerShip();
    for (auto it = startShips.begin(); it != startShips.end();) {
        Ship* ship = *it;
        const int32_t distance = MathUtil::Distance(truncToInt(ship->x), truncToInt(ship->y),
                                                    truncToInt(player.x), truncToInt(player.y));
        if (distance > radarRange) {
            // erase returns the next iterator, so no element is skipped. The ship leaves the
            // world's update lists, but the world still owns it.
            it = startShips.erase(it);
            world->ships.remove(ship);
            world->controllers.remove(ship->controller);
        } else {
            ++it;
        }
    }
}

void Mission::MaybeSpawnEndShips() {
    // Runs only while no end ship is left, so a new group comes once the previous one is gone.
    if (!(timeLeft <= endShipTime) || !endShips.empty()) return;
    const float heading = static_cast<float>(level->convoyHeading);
    // The group's centre is endShipDistance pixels ahead of the convoy centre along the convoy
    // heading.
    SpawnEndShips(truncToInt(convoyCentreX + double{MathUtil::Cos(heading)} * endShipDistance),
                  truncToInt(convoyCentreY + double{MathUtil::Sin(heading)} * endShipDistance),
                  endShipSpread);
}
