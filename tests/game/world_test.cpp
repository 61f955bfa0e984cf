/*
 * Tests World, which runs one game frame over ships, their controllers, projectiles, blasts, four
 * particle emitters and a backdrop, and then draws it. Logged doubles of each of these add a line
 * to one shared Log whenever the world calls them, and each test compares that log with the order,
 * pairing and filtering it expects. The WorldTest fixture opens an 800 by 600 display, fixes
 * frameTime at 0.5 and installs a logged backdrop. Its ship helper makes a ship and a controller
 * on a chosen side and registers both in the world, while the fixture keeps ownership of them.
 * Other tests cover keep, which lets the world own objects and free them one frame after they
 * leave their lists.
 */
#include "game/world/world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/frame_time.h"
#include "game/weapons/blast.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "support/program_state.h"

namespace {

// Every double writes what happens to it into one shared log, so the tests can read
// the order of a whole frame.
using Log = std::vector<std::string>;

// Ship double: each update logs and loses damagePerUpdate health, and each draw logs the offset it
// got and the red level left in the draw state, which shows what drew just before it.
class LoggedShip : public Ship {
public:
    LoggedShip(Log& log, std::string name, float health = 100) : log_(log), name_(std::move(name)) {
        this->health = health;
    }
    void Update() override {
        log_.push_back("update " + name_);
        health -= damagePerUpdate;
    }
    void Draw(int offsetX, int offsetY) override {
        log_.push_back("draw " + name_ + " at " + std::to_string(offsetX) + "," + std::to_string(offsetY) +
                       " red " + std::to_string(drawState().red));
    }
    // Zero by default, so a ship keeps its health across updates; a test sets it to make a ship
    // die inside its own update.
    float damagePerUpdate = 0;

private:
    Log& log_;
    std::string name_;
};

// Controller double that sets its ship and team, points the ship's controller back at itself and
// logs each update; a null ship gives a driverless controller.
class LoggedController : public ShipController {
public:
    LoggedController(Log& log, std::string name, Ship* driven, int side) : log_(log), name_(std::move(name)) {
        ship = driven;
        team = side;
        // AddShip does not set the ship's controller field, so the double makes this link itself.
        if (driven) driven->controller = this;
    }
    void Update() override { log_.push_back("control " + name_); }

private:
    Log& log_;
    std::string name_;
};

// Projectile double that logs its moves, its draws with the current red level, and each ship it is
// offered with that ship's health at that moment.
class LoggedProjectile : public Projectile {
public:
    LoggedProjectile(Log& log, std::string name, int side) : log_(log), name_(std::move(name)) {
        team = side;
    }
    void Update() override { log_.push_back("move " + name_); }
    void Draw(int, int) override {
        log_.push_back("draw " + name_ + " red " + std::to_string(drawState().red));
    }
    void Collide(Ship& ship) override {
        log_.push_back("collide " + name_ + " with health " + std::to_string(static_cast<int>(ship.health)));
        // This only marks the projectile; the world decides when a dead projectile leaves its
        // list.
        if (hitKills) dead = 1;
    }
    bool hitKills = false;

private:
    Log& log_;
    std::string name_;
};

// Blast double that logs each update and each ship it affects; a spent one removes itself from the
// world's list during its own update, which lets a test check that it still affects ships in that
// same pass.
class LoggedBlast : public Blast {
public:
    LoggedBlast(Log& log, std::string name, int side, World& world)
        : log_(log), name_(std::move(name)), world_(world) {
        team = side;
    }
    void Update() override {
        log_.push_back("blast " + name_);
        if (spent) world_.blasts.remove(this);
    }
    void Affect(Ship& ship) override {
        log_.push_back("affect " + name_ + " on health " + std::to_string(static_cast<int>(ship.health)));
    }
    // Offered every ship, so the log shows which sides the world lets meet.
    ReachBox reach() const override { return {}; }
    bool spent = false;

private:
    Log& log_;
    std::string name_;
    World& world_;
};

// Backdrop double that logs its update, the offset given to the background and the red level in
// the draw state when the foreground is drawn.
class LoggedEnvironment : public Environment {
public:
    explicit LoggedEnvironment(Log& log) : log_(log) {}
    void Update() override { log_.push_back("backdrop update"); }
    void DrawBackground(int x, int y) override {
        log_.push_back("background at " + std::to_string(x) + "," + std::to_string(y));
    }
    void DrawForeground(int, int) override {
        log_.push_back("foreground red " + std::to_string(drawState().red));
    }

private:
    Log& log_;
};

// One visible square of the given red level, so the draw state shows which emitter
// drew last.
void addMarkedParticle(ParticleEmitter& emitter, int red) {
    auto info = std::make_shared<PfxInfo>();
    info->displayType = PfxInfo::squareDisplay;
    info->blend = 3;
    Particle particle;
    particle.definition = info;
    // A life of 100 lets one frame of 0.5 show up as 99.5 in the frame test.
    particle.life = 100;
    particle.scale = 2;
    particle.alpha = 1;
    particle.red = static_cast<float>(red);
    // 400, 300 is the middle of the 800 by 600 display the fixture opens.
    particle.x = 400;
    particle.y = 300;
    emitter.particles.push_back(particle);
}

class WorldTest : public ProgramStateTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(openDisplay(800, 600, 0, 60));
        frameTime = 0.5f;
        world->environment = std::make_shared<LoggedEnvironment>(log);
    }

    // Creates a ship and a controller on team `side`, appends both to the world's lists and keeps
    // ownership in the fixture, so both live as long as the test.
    LoggedShip* ship(const std::string& name, int side, float health = 100) {
        ships.push_back(std::make_unique<LoggedShip>(log, name, health));
        LoggedShip* made = ships.back().get();
        controllers.push_back(std::make_unique<LoggedController>(log, name, made, side));
        world->ships.push_back(made);
        world->controllers.push_back(controllers.back().get());
        return made;
    }
    // The entries of the log that start with `prefix`, in order.
    Log entries(const std::string& prefix) const {
        Log found;
        // rfind from position 0 can match only at the start, so this keeps entries that begin with
        // the prefix.
        for (const std::string& entry : log)
            if (entry.rfind(prefix, 0) == 0) found.push_back(entry);
        return found;
    }

    Log log;
    std::shared_ptr<World> world = World::Create();
    std::vector<std::unique_ptr<LoggedShip>> ships;
    std::vector<std::unique_ptr<LoggedController>> controllers;
};

// A new world has no actors, no escort ships or player, a camera at 0,0, a channel pool of 64
// channels over a 1000 by 1000 area, four emitters, and a backdrop of exactly the base Environment
// type.
TEST(WorldCreate, StartsEmptyWithItsPoolEmittersAndAPlainBackdrop) {
    const auto world = World::Create();
    EXPECT_TRUE(world->ships.empty() && world->controllers.empty() && world->projectiles.empty() &&
                world->blasts.empty());
    EXPECT_EQ(world->escortShips, nullptr);
    EXPECT_EQ(world->playerController, nullptr);
    EXPECT_EQ(world->cameraX, 0);
    EXPECT_EQ(world->cameraY, 0);
    EXPECT_EQ(world->channelPool->count, 64);
    EXPECT_EQ(world->channelPool->areaWidth, 1000);
    EXPECT_EQ(world->channelPool->areaHeight, 1000);
    const std::vector<ParticleEmitter*> emitters = {world->emitter1.get(), world->emitter2.get(),
                                                    world->emitter3.get(), world->emitter4.get()};
    for (ParticleEmitter* emitter : emitters) {
        ASSERT_NE(emitter, nullptr);
        // Each pointer appears once in the list, so no two emitters are the same object.
        EXPECT_EQ(std::count(emitters.begin(), emitters.end(), emitter), 1);
    }
    ASSERT_NE(world->environment, nullptr);
    EXPECT_EQ(typeid(*world->environment), typeid(Environment));
}

// One Update runs backdrop, controllers, ships, projectiles with their collisions, then blasts
// with their effects; the team-1 bolt meets the team-0 player and the team-0 blast meets the
// raider, each at full health 100.
TEST_F(WorldTest, AFrameRunsItsPassesInOrder) {
    LoggedShip* player = ship("player", 0);
    player->x = 30;
    ship("raider", 1);
    world->playerController = player->controller;
    LoggedProjectile bolt(log, "bolt", 1);
    world->projectiles.push_back(&bolt);
    LoggedBlast blast(log, "blast", 0, *world);
    world->blasts.push_back(&blast);
    addMarkedParticle(*world->emitter2, 1);

    world->Update();

    EXPECT_EQ(
        log, (Log{"backdrop update", "control player", "control raider", "update player", "update raider",
                  "move bolt", "collide bolt with health 100", "blast blast", "affect blast on health 100"}));
    // 100 minus a frameTime of 0.5 gives 99.5.
    EXPECT_EQ(world->emitter2->particles.front().life, 99.5f) << "emitters advance by frameTime";
}

// The dead ship has health 0 and the retired controller is flagged, so both controllers leave
// before the first pass runs them; the driverless one, with no ship, keeps running, and two passes
// leave two controllers.
TEST_F(WorldTest, ControllersOfDeadShipsAndRetiredOnesLeaveBeforeTheyRun) {
    ship("alive", 0);
    ship("dead", 0, 0);
    LoggedShip* retiredShip = ship("retired", 0);
    retiredShip->controller->retired = 1;
    LoggedController driverless(log, "driverless", nullptr, 0);
    world->controllers.push_back(&driverless);

    world->UpdateControllers();
    world->UpdateControllers();

    EXPECT_EQ(entries("control"),
              (Log{"control alive", "control driverless", "control alive", "control driverless"}));
    EXPECT_EQ(world->controllers.size(), 2u);
}

// Health 10 less 10 damage is 0 after the update, and the ship is removed in that same UpdateShips
// call while the survivor keeps its 10.
TEST_F(WorldTest, AShipThatDiesInItsUpdateLeavesInTheSameFrame) {
    LoggedShip* doomed = ship("doomed", 0, 10);
    doomed->damagePerUpdate = 10;  // exactly 0 afterwards
    ship("survivor", 0, 10);
    world->UpdateShips();
    ASSERT_EQ(world->ships.size(), 1u);
    EXPECT_EQ(world->ships.front()->health, 10);
    EXPECT_EQ(entries("update"), (Log{"update doomed", "update survivor"}));
}

// The team-0 projectile is offered both team-1 ships, 60 then 70, even after its first hit marks
// it dead; the team-1 one meets only the friend at 50, and only the live projectile stays listed.
TEST_F(WorldTest, ProjectilesMeetOnlyShipsOfTheOtherTeamAndTheDeadLeave) {
    ship("friend", 0, 50);
    ship("enemy", 1, 60);
    ship("second enemy", 1, 70);
    LoggedProjectile ours(log, "ours", 0);
    ours.hitKills = true;  // marked dead at its first hit, still offered the next ship
    LoggedProjectile theirs(log, "theirs", 1);
    world->projectiles = {&ours, &theirs};

    world->UpdateProjectiles();

    EXPECT_EQ(entries("collide"), (Log{"collide ours with health 60", "collide ours with health 70",
                                       "collide theirs with health 50"}));
    EXPECT_EQ(world->projectiles, std::list<Projectile*>{&theirs});
}

// Both blasts are team 1, so only the team-0 friend at 50 is affected; the spent one removes
// itself in its own Update yet still affects the friend in that pass, leaving only the fresh
// blast.
TEST_F(WorldTest, BlastsAffectOnlyTheOtherTeamEvenInTheUpdateThatEndsThem) {
    ship("friend", 0, 50);
    ship("enemy", 1, 60);
    LoggedBlast spent(log, "spent", 1, *world);
    spent.spent = true;
    LoggedBlast fresh(log, "fresh", 1, *world);
    world->blasts = {&spent, &fresh};

    world->UpdateBlasts();

    EXPECT_EQ(log,
              (Log{"blast spent", "affect spent on health 50", "blast fresh", "affect fresh on health 50"}));
    EXPECT_EQ(world->blasts, std::list<WorldBlast*>{&fresh});
}

// keep takes ownership and returns a raw pointer for the lists. Traced: the first Update drops the
// dead bolt from its list and keptCount goes from 2 to 1 while the bolt still lives; the second
// frees the bolt as the blast leaves its list; the third frees the blast.
TEST_F(WorldTest, DeadProjectilesAndSpentBlastsAreFreedWhenTheNextFrameStarts) {
    LoggedShip* player = ship("player", 0);
    world->playerController = player->controller;
    auto made = std::make_shared<LoggedProjectile>(log, "bolt", 1);
    made->dead = 1;
    const std::weak_ptr<LoggedProjectile> bolt = made;
    world->projectiles.push_back(world->keep(std::move(made)));
    auto spent = Blast::Create(world.get(), 1, 0, 0, 50, 0, 0, 0.5f);
    const std::weak_ptr<Blast> blast = spent;
    world->blasts.push_back(world->keep(std::move(spent)));
    ASSERT_EQ(world->keptCount(), 2u);

    world->Update();  // the bolt leaves the list; the blast runs out (0.5 s)
    EXPECT_TRUE(world->projectiles.empty());
    EXPECT_FALSE(bolt.expired()) << "the frame that let it go may still use it";
    EXPECT_EQ(world->keptCount(), 1u);
    world->Update();  // the spent blast leaves its list
    EXPECT_TRUE(bolt.expired());
    EXPECT_TRUE(world->blasts.empty());
    EXPECT_EQ(world->keptCount(), 0u);
    world->Update();
    EXPECT_TRUE(blast.expired());
}

// The loose ship is in the list with no controller, and neither the projectile nor the blast is
// offered it.
TEST_F(WorldTest, AShipWithoutAControllerIsMetByNothing) {
    LoggedShip loose(log, "loose");
    world->ships.push_back(&loose);
    LoggedProjectile bolt(log, "bolt", 1);
    world->projectiles.push_back(&bolt);
    LoggedBlast blast(log, "blast", 1, *world);
    world->blasts.push_back(&blast);
    world->UpdateProjectiles();
    world->UpdateBlasts();
    EXPECT_TRUE(entries("collide").empty());
    EXPECT_TRUE(entries("affect").empty());
}

// The camera is the display centre minus the player's position: 400 - 1000 = -600 and 300 - 500 =
// -200, and the ship's Draw receives that offset.
TEST_F(WorldTest, TheCameraCentresThePlayersShip) {
    LoggedShip* player = ship("player", 0);
    player->x = 1000;
    player->y = 500;
    world->playerController = player->controller;

    world->Draw();

    EXPECT_EQ(world->cameraX, -600);
    EXPECT_EQ(world->cameraY, -200);
    EXPECT_EQ(entries("draw player"), Log{"draw player at -600,-200 red 255"}) << "drawn at (400, 300)";

    // Without a player the offset keeps its last value.
    world->playerController = nullptr;
    player->x = 0;
    world->Draw();
    EXPECT_EQ(world->cameraX, -600);
}

// 400 - 400.75 = -0.75 and 300 - 299.25 = 0.75 both become 0, where flooring would give -1 and 0.
TEST_F(WorldTest, TheCameraOffsetIsTruncatedTowardZero) {
    LoggedShip* player = ship("player", 0);
    player->x = 400.75f;  // camera -0.75
    player->y = 299.25f;  // camera 0.75
    world->playerController = player->controller;
    world->Draw();
    EXPECT_EQ(entries("background"), Log{"background at 0,0"});
}

// Each emitter leaves its own red level: the ship and bolt see 2, so emitter 2 is the last to draw
// before them, and the foreground sees 4, so emitter 4 is the last before it. The alpha check
// shows the draw state's alpha is 1 again afterwards.
TEST_F(WorldTest, TheSceneIsDrawnFromBackToFront) {
    ship("ship", 0);
    LoggedProjectile bolt(log, "bolt", 0);
    world->projectiles.push_back(&bolt);
    // The red level left in the draw state tells which emitter drew last.
    addMarkedParticle(*world->emitter1, 1);
    addMarkedParticle(*world->emitter2, 2);
    addMarkedParticle(*world->emitter3, 3);
    addMarkedParticle(*world->emitter4, 4);
    SetColor(255, 255, 255);

    world->Draw();

    EXPECT_EQ(log,
              (Log{"background at 0,0", "draw ship at 0,0 red 2", "draw bolt red 2", "foreground red 4"}));
    EXPECT_EQ(drawState().alpha, 1.0f);
}

// With the listener at 599, the channel started with 100 is no longer cued after one Update, and
// its volume is 1 / (499 * 0.002 + 1), about 0.5005, 499 being 599 less 100.
TEST_F(WorldTest, TheListenerIsThePlayersShip) {
    LoggedShip* player = ship("player", 0);
    player->x = 599.9f;  // truncated to 599
    world->playerController = player->controller;
    world->channelPool->Play(nullptr, 100, 0, 1, 1.0f);
    world->Update();
    const bChannel& channel = *world->channelPool->channels[1];
    EXPECT_EQ(channel.cued, 0);
    EXPECT_FLOAT_EQ(channel.volume, 1 / (499 * 0.002f + 1.0f));
}

// AddShip points the controller at the ship and at the world's ship list and appends both, but
// leaves the ship's controller field null.
TEST_F(WorldTest, AddShipLinksTheControllerAndAppendsBoth) {
    LoggedShip player(log, "player");
    LoggedController controller(log, "player", nullptr, 0);
    world->AddShip(&player, &controller);
    EXPECT_EQ(controller.ship, &player);
    EXPECT_EQ(controller.ships, &world->ships);
    EXPECT_EQ(player.controller, nullptr) << "the controller's own creation links the ship";
    EXPECT_EQ(world->ships.back(), &player);
    EXPECT_EQ(world->controllers.back(), &controller);
}

// The world's own reference keeps the ship alive after the ships list is cleared; only dropping
// the world frees it.
TEST(WorldKeep, WhatTheWorldKeepsLivesUntilTheWorldIsDropped) {
    Log log;
    auto world = World::Create();
    auto made = std::make_shared<LoggedShip>(log, "kept");
    const std::weak_ptr<LoggedShip> watch = made;
    LoggedShip* kept = world->keep(std::move(made));
    world->ships.push_back(kept);
    world->ships.clear();
    EXPECT_FALSE(watch.expired());
    world.reset();
    EXPECT_TRUE(watch.expired());
}

}  // namespace
