// A seeded battle of 200 ships replayed for thousands of frames must end exactly where
// it ended when its digest was recorded: same positions, headings and health of every
// ship, same numbers of projectiles, blasts and particles, same place in the random
// sequence. Work done to make the world faster must not change a single outcome.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>

#include "assets/pfx_info.h"
#include "assets/sound_pile.h"
#include "game/asset_piles.h"
#include "game/weapons/blast.h"
#include "game/world/projectile.h"
#include "game/world/ship_info.h"
#include "mission_fixture.h"
#include "support/heavy_battle.h"
#include "support/output_capture.h"

namespace {

// Changing the ship count, frame count, frame time or seed changes the run and so the digest.
constexpr int battleShips = 200;
constexpr int battleFrames = 1200;
// At 1/60 second a frame, 1200 frames are 20 seconds of battle, hashed once a second for 20
// samples in all.
constexpr float frameSeconds = 1.0f / 60;
constexpr uint32_t battleSeed = 1717;
// Recorded from the plain, unoptimised passes (every projectile and blast against
// every ship, full searches by the pilots).
constexpr uint64_t recordedDigest = 0xE295338C0BAB802Full;

// Fields follow the order used by the brace initialisers in SetUp: radius, mass, minSpeed,
// maxSpeed, acceleration, maxTurnRate, turnAcceleration, maxHealth.
struct Hull {
    int radius, mass, minSpeed, maxSpeed, acceleration, maxTurnRate, turnAcceleration, maxHealth;
};

// Every type gets the same hull graphic, white tint, death sound and damage effects; only the hull
// numbers and the two weapon names differ.
std::shared_ptr<shipinfo> armedType(const std::string& name, const Hull& hull, const std::string& primary,
                                    const std::string& secondary) {
    auto type = std::make_shared<shipinfo>();
    type->name = name;
    type->graphic = "hull";
    type->tintRed = type->tintGreen = type->tintBlue = 255;
    type->radius = hull.radius;
    type->mass = hull.mass;
    type->minSpeed = hull.minSpeed;
    type->maxSpeed = hull.maxSpeed;
    type->acceleration = hull.acceleration;
    type->maxTurnRate = hull.maxTurnRate;
    type->turnAcceleration = hull.turnAcceleration;
    type->maxHealth = hull.maxHealth;
    type->primaryWeapon = primary;
    type->secondaryWeapon = secondary;
    type->deathSound = "ship_death";
    // Integer division: a fighter's 60 health gives thresholds of 30 and 15, a heavy's 140 gives
    // 70 and 35.
    type->damageThreshold = hull.maxHealth / 2;
    type->heavyDamageThreshold = hull.maxHealth / 4;
    type->damageEffect = "smoke";
    type->heavyDamageEffect = "heavy_smoke";
    type->deathEffect = "wreck";
    return type;
}

// 64-bit FNV-1a over the values fed to it.
class Digest {
public:
    // Bytes are fed lowest first by shifting, so the result does not depend on the host's byte
    // order.
    void add(uint64_t value) {
        for (int byte = 0; byte < 8; ++byte) {
            hash_ ^= (value >> (8 * byte)) & 0xFF;
            hash_ *= 0x100000001B3ull;
        }
    }
    // Only the bit pattern counts, so any change in the last bit of a position or heading changes
    // the digest; the 32 bits are widened so the upper four bytes fed are zero.
    void add(float value) { add(uint64_t{std::bit_cast<uint32_t>(value)}); }
    uint64_t value() const { return hash_; }

private:
    // The standard 64-bit FNV offset basis; the multiplier above is the matching FNV prime.
    uint64_t hash_ = 0xCBF29CE484222325ull;
};

class ReplayTest : public MissionFixture {
protected:
    void SetUp() override {
        MissionFixture::SetUp();
        // For example, the fighter hull has radius 16 and maximum health 60; the freighter's
        // health is 400.
        const Hull fighter{16, 60, 80, 220, 120, 150, 300, 60};
        const Hull heavy{24, 150, 60, 160, 80, 90, 180, 140};
        const Hull freighter{40, 400, 20, 40, 20, 30, 60, 400};
        shipInfos = {armedType("Hawk", fighter, "Gatling Laser", "Flak Rocket Array"),
                     armedType("Freighter", freighter, "Gatling Laser Turret", "Radar"),
                     armedType("Lancer", fighter, "Gatling Laser", "Seeking Gatling Laser"),
                     armedType("Warden", heavy, "Raking Laser", "Javelin Rocket Array"),
                     armedType("Pike", fighter, "Gatling Pulsar", "Flak Rocket Array"),
                     armedType("Reaver", fighter, "Pirate Gatling", "Flak Rocket Array"),
                     armedType("Stinger", fighter, "Uber Pulsars", "Mine Suicide"),
                     armedType("Lasher", heavy, "Raking Laser Array", "Gatling Laser")};
        // These include the effects every type refers to (smoke, heavy_smoke, wreck); each is the
        // same point burst from addEffect.
        for (const char* name :
             {"gatling_laser_hit", "gatling_laser_fire", "laser_fire", "shrapnel_explosion", "missile_trail",
              "rocket_launch", "white_smoke_puff", "firebomb", "smoke", "heavy_smoke", "wreck"})
            addEffect(name);
        for (const char* name : {"impact_1", "gatling_laser", "laser_2", "flak_explosion", "rocket_launch",
                                 "RocketFire", "RocketExplode", "ship_death"})
            soundEffects->Add(name, writeWav(folder, std::string(name) + ".wav"));
    }

    // A short-lived particle per burst, turned by the burst's angle.
    static void addEffect(const std::string& name) {
        auto info = std::make_shared<PfxInfo>();
        info->name = name;
        info->displayType = PfxInfo::pointDisplay;
        info->lifetime = {0.5f, 1.5f};
        info->speed = {10, 40};
        info->spawnAngle = {0, 359};
        info->burstCount = {1, 3};
        PfxInfo::Append(info);
    }

    static void addState(Digest& digest, World& world) {
        // The ship count is hashed first, so a ship lost or kept alive changes the digest even
        // when the remaining values match; ship order in the list counts too.
        digest.add(uint64_t{world.ships.size()});
        for (const Ship* ship : world.ships) {
            digest.add(ship->x);
            digest.add(ship->y);
            digest.add(ship->heading);
            digest.add(ship->health);
        }
        digest.add(uint64_t{world.projectiles.size()});
        digest.add(uint64_t{world.blasts.size()});
        digest.add(uint64_t{world.emitter3->particles.size()});
        // The random state catches runs that reach the same positions by a different number of
        // draws.
        digest.add(randomState());
    }
};

TEST_F(ReplayTest, ASeededHeavyBattleReplaysToTheRecordedDigest) {
    auto quiet = captureStdout();
    HeavyBattle battle(
        battleShips, {"Hawk", "Freighter", {"Lancer", "Warden", "Pike"}, {"Reaver", "Stinger", "Lasher"}, ""},
        battleSeed);
    quiet.drop();
    Digest digest;
    // Peaks are tracked every frame, not just at the sampled ones, so short bursts of fire count.
    size_t mostProjectiles = 0, mostBlasts = 0;
    for (int frame = 1; frame <= battleFrames; ++frame) {
        battle.frame(frameSeconds);
        mostProjectiles = std::max(mostProjectiles, battle.world().projectiles.size());
        mostBlasts = std::max(mostBlasts, battle.world().blasts.size());
        // Frames 60, 120, through 1200 are sampled.
        if (frame % 60 == 0) addState(digest, battle.world());
    }
    // The battle is a real one: heavy fire, hits and explosions throughout.
    EXPECT_GT(mostProjectiles, 300u);
    EXPECT_GT(mostBlasts, 20u);
    EXPECT_EQ(digest.value(), recordedDigest) << std::hex << "digest 0x" << digest.value();
}

}  // namespace
