/*
 * Checks WeaponFactory::CreateWeapon name by name against one ship at rest in the shared weapon
 * world. Each name must give one exact class with fixed range, firing arc and charge count. Any
 * name not matched exactly gives a bare Weapon with no owner or world. Variant names return their
 * base class with only some values changed, while the name field keeps the base name.
 * CreateArmedShip then mounts the weapons that a ship type names. Each TEST_F gets a fresh
 * fixture, so the world's projectiles and the ship start new in every test.
 */
#include "game/weapons/weapon_factory.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "combat_fixture.h"
#include "game/weapons/gatling_laser.h"
#include "game/weapons/gatling_laser_turret.h"
#include "game/weapons/gatling_pulsar.h"
#include "game/weapons/mine_suicide.h"
#include "game/weapons/radar_dish.h"
#include "game/weapons/raking_laser.h"
#include "game/weapons/raking_laser_array.h"
#include "game/weapons/rocket.h"
#include "game/weapons/rocket_array.h"
#include "game/weapons/seeking_gatling_laser.h"

namespace {

// The ship member is built by addShip while the fixture is constructed, which works because the
// base's world and type members already exist by then.
class FactoryTest : public WeaponWorldTest {
protected:
    void SetUp() override {
        WeaponWorldTest::SetUp();
        // The rows' ranges are the values with the ship at rest, so speed is set to zero in SetUp,
        // before any test makes a weapon.
        ship->speed = 0;  // at rest, for the ranges
    }

    // Every weapon is made for this fixture's one ship and world, so owner and world can be
    // checked against them.
    std::shared_ptr<Weapon> make(const std::string& name) {
        return WeaponFactory::CreateWeapon(name, ship, world.get());
    }

    // Placed at the origin, heading along +x, on team 0.
    Ship* ship = addShip(0, 0, 0);
};

// What each name gives the AI and the heads-up display with the ship at rest.
struct Row {
    const char* name;
    std::type_index made;
    int range;
    float arc;
    int charges;
};

// Several names share one class and differ only in values: four give GatlingLaser and three give
// GatlingPulsar. Only the three rocket arrays report charges, and the radar dishes report the bare
// weapon's arc of 0.5.
const Row rows[] = {
    {"Gatling Laser", typeid(GatlingLaser), 400, 4, 0},
    {"Heavy Raking Laser", typeid(RakingLaser), 300, 15, 0},
    {"Seeking Gatling Laser", typeid(SeekingGatlingLaser), 1200, 30, 0},
    {"Pirate Gatling", typeid(GatlingLaser), 400, 6, 0},
    {"Gatling Pulsar", typeid(GatlingPulsar), 244, 3, 0},
    {"Single Pulsar", typeid(GatlingPulsar), 279, 3, 0},
    {"Uber Pulsars", typeid(GatlingPulsar), 367, 3, 0},
    {"Gatling Laser Turret", typeid(GatlingLaserTurret), 120, 180, 0},
    {"Super Gatling Laser Turret", typeid(GatlingLaserTurret), 500, 180, 0},
    {"Raking Laser Array", typeid(RakingLaserArray), 250, 60, 0},
    {"Raking Laser", typeid(RakingLaser), 250, 15, 0},
    {"Super Gatling Laser", typeid(GatlingLaser), 1875, 28, 0},
    {"Sniper Laser", typeid(GatlingLaser), 3750, 3, 0},
    {"Javelin Rocket Array", typeid(RocketArray), 1050, 26, 12},
    {"Flak Rocket Array", typeid(RocketArray), 350, 12, 2},
    {"Super Flak Rocket Array", typeid(RocketArray), 350, 12, 12},
    {"Forward Radar", typeid(RadarDish), 0, 0.5f, 0},
    {"Rear Radar", typeid(RadarDish), 0, 0.5f, 0},
    {"Radar", typeid(RadarDish), 0, 0.5f, 0},
    {"Mine Suicide", typeid(MineSuicide), 90, 0.5f, 0},
};

TEST_F(FactoryTest, EveryNameGivesItsClassWithItsRangeArcAndCharges) {
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto weapon = make(row.name);
        ASSERT_NE(weapon, nullptr);
        // typeid on the dereferenced pointer gives the dynamic type, not Weapon.
        EXPECT_EQ(std::type_index(typeid(*weapon)), row.made);
        EXPECT_EQ(weapon->GetRange(), row.range);
        EXPECT_EQ(weapon->FiringArc(), row.arc);
        EXPECT_EQ(weapon->GetCharges(), row.charges);
        EXPECT_EQ(weapon->owner, ship);
        // Radar dishes are the one known class whose world stays null.
        EXPECT_EQ(weapon->world, row.made == typeid(RadarDish) ? nullptr : world.get())
            << "a dish has no world";
    }
}

TEST_F(FactoryTest, ANameItDoesNotKnowGivesAPlainWeaponThatDoesNothing) {
    // Each name differs from a known one only by case, a trailing or leading space, a carriage
    // return or a shortened word. None of them is matched, so the lookup neither trims nor folds
    // case.
    for (const char* name : {"", "gatling laser", "Gatling Laser ", " Radar", "Raking", "Mine Suicide\r"}) {
        SCOPED_TRACE(name);
        const auto weapon = make(name);
        ASSERT_NE(weapon, nullptr);
        EXPECT_EQ(typeid(*weapon), typeid(Weapon));
        // The owner stays null even though make passes the fixture's ship.
        EXPECT_EQ(weapon->owner, nullptr);
        EXPECT_EQ(weapon->world, nullptr);
        EXPECT_EQ(weapon->GetRange(), 0);
        EXPECT_EQ(weapon->FiringArc(), 0.5f);
        EXPECT_EQ(weapon->GetCharges(), 0);
    }
}

TEST_F(FactoryTest, EachCallMakesANewWeapon) {
    // The two calls are compared as pointers, so equal values still fail the test if one object
    // were shared.
    for (const Row& row : rows) EXPECT_NE(make(row.name), make(row.name)) << row.name;
}

// On a wrong class, as records a failure and returns a default-built object, so the later field
// checks run instead of dereferencing null.
template <typename WeaponClass>
std::shared_ptr<WeaponClass> as(const std::shared_ptr<Weapon>& weapon) {
    auto made = std::dynamic_pointer_cast<WeaponClass>(weapon);
    EXPECT_NE(made, nullptr);
    return made ? made : std::make_shared<WeaponClass>();
}

// In the rows, the two long-range variants report 1875 and 3750 while their range field stays 400.
// Those figures match boltSpeed times boltLife: 750 × 2.5 = 1875 and 1500 × 2.5 = 3750. The plain
// gun and the pirate gun also give 1000 × 0.4 = 2000 × 0.2 = 400.
TEST_F(FactoryTest, TheGatlingVariantsChangeOnlyTheirRowsValues) {
    const auto plain = as<GatlingLaser>(make("Gatling Laser"));
    const auto pirate = as<GatlingLaser>(make("Pirate Gatling"));
    const auto super = as<GatlingLaser>(make("Super Gatling Laser"));
    const auto sniper = as<GatlingLaser>(make("Sniper Laser"));
    struct Values {
        std::array<int, 3> colour;
        int boltSpeed;
        float boltLife;
        int boltLength;
        float boltWidth;
        int spread;
        float reloadTime, damage;
        int lateralOffset, arcBonus;
        std::string fireSound;
        float soundVolume, soundRepeat;
    };
    // Gathers the fields into one struct so each one is compared on its own line and fails with
    // its own message.
    const auto values = [](const GatlingLaser& gun) {
        return Values{{gun.red, gun.green, gun.blue},
                      gun.boltSpeed,
                      gun.boltLife,
                      gun.boltLength,
                      gun.boltWidth,
                      gun.spread,
                      gun.reloadTime,
                      gun.damage,
                      gun.lateralOffset,
                      gun.arcBonus,
                      gun.fireSound,
                      gun.soundVolume,
                      gun.soundRepeat};
    };
    // Holds references into the shared pointers above, which stay alive for the whole loop.
    const struct {
        const GatlingLaser& gun;
        Values expected;
    } cases[] = {
        {*plain, {{255, 255, 0}, 1000, 0.4f, 15, 1.2f, 1, 0.1f, 3.0f, 15, 0, "gatling_laser", 0.05f, 0}},
        {*pirate, {{0, 0, 0}, 2000, 0.2f, 20, 2.0f, 3, 0.12f, 1.5f, 15, 0, "gatling_laser", 0.05f, 0}},
        {*super,
         {{200, 255, 0}, 750, 2.5f, 5, 1.2f, 5, 0.05f, 0.8f, 2, 20, "super_gatling_laser", 0.15f, 0.25f}},
        {*sniper, {{200, 255, 0}, 1500, 2.5f, 70, 3.0f, 0, 10.0f, 14.0f, 0, 0, "sniper_laser", 0.8f, 0}},
    };
    for (const auto& c : cases) {
        const Values got = values(c.gun);
        const Values& want = c.expected;
        // The sound and the bolt speed together tell the four cases apart, because plain and
        // pirate share a sound.
        SCOPED_TRACE(want.fireSound + " " + std::to_string(want.boltSpeed));
        EXPECT_EQ(got.colour, want.colour);
        EXPECT_EQ(got.boltSpeed, want.boltSpeed);
        EXPECT_EQ(got.boltLife, want.boltLife);
        EXPECT_EQ(got.boltLength, want.boltLength);
        EXPECT_EQ(got.boltWidth, want.boltWidth);
        EXPECT_EQ(got.spread, want.spread);
        EXPECT_EQ(got.reloadTime, want.reloadTime);
        EXPECT_EQ(got.damage, want.damage);
        EXPECT_EQ(got.lateralOffset, want.lateralOffset);
        EXPECT_EQ(got.arcBonus, want.arcBonus);
        EXPECT_EQ(got.fireSound, want.fireSound);
        EXPECT_EQ(got.soundVolume, want.soundVolume);
        EXPECT_EQ(got.soundRepeat, want.soundRepeat);
        // Variants only change values after Create, so name and range keep the plain gun's.
        EXPECT_EQ(c.gun.name, "Gatling Laser") << "the name stays what Create gave";
        EXPECT_EQ(c.gun.range, 400);
    }
}

// quad, twin and single choose the volley pattern. Every variant keeps the name "Gatling Pulsar".
TEST_F(FactoryTest, ThePulsarVariantsSetTheirVolleysAndBolts) {
    const struct {
        const char* name;
        int quad, twin, single;
        float damage, reloadTime;
        int lateralOffset, spread, boltSpeed;
        float boltLife;
    } cases[] = {
        {"Gatling Pulsar", 1, 1, 0, 3.0f, 0.5f, 8, 0, 700, 0.5f},
        {"Single Pulsar", 0, 0, 1, 2.0f, 0.05f, 0, 4, 1000, 0.4f},
        {"Uber Pulsars", 0, 1, 0, 1.8f, 0.05f, 8, 20, 700, 0.75f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto gun = as<GatlingPulsar>(make(c.name));
        EXPECT_EQ((std::array{gun->quad, gun->twin, gun->single}), (std::array{c.quad, c.twin, c.single}));
        EXPECT_EQ(gun->damage, c.damage);
        EXPECT_EQ(gun->reloadTime, c.reloadTime);
        EXPECT_EQ(gun->lateralOffset, c.lateralOffset);
        EXPECT_EQ(gun->spread, c.spread);
        EXPECT_EQ(gun->boltSpeed, c.boltSpeed);
        EXPECT_EQ(gun->boltLife, c.boltLife);
        EXPECT_EQ(gun->name, "Gatling Pulsar");
    }
}

// Only bolt and reload values change; the name stays the plain turret's.
TEST_F(FactoryTest, TheSuperTurretFiresLongerSlowerHeavierBolts) {
    const auto turret = as<GatlingLaserTurret>(make("Super Gatling Laser Turret"));
    EXPECT_EQ(turret->boltLife, 1.0f);
    EXPECT_EQ(turret->reloadTime, 0.25f);
    EXPECT_EQ(turret->boltSpeed, 500);
    EXPECT_EQ(turret->boltLength, 20);
    EXPECT_EQ(turret->boltWidth, 2.0f);
    EXPECT_EQ(turret->damage, 1.5f);
    EXPECT_EQ(turret->spread, 15);
    EXPECT_EQ(turret->name, "Gatling Laser Turret");
}

// The heavy laser's range field of 300 is the same figure its row reports. The plain laser is
// checked too, so the colour change is shown to belong to the variant.
TEST_F(FactoryTest, TheHeavyRakingLaserReachesFurtherInYellow) {
    const auto heavy = as<RakingLaser>(make("Heavy Raking Laser"));
    EXPECT_EQ(heavy->range, 300);
    EXPECT_EQ((std::array{heavy->red, heavy->green, heavy->blue}), (std::array{200, 200, 0}));
    EXPECT_EQ(heavy->damage, 20.0f);
    const auto plain = as<RakingLaser>(make("Raking Laser"));
    EXPECT_EQ(plain->range, 250);
    EXPECT_EQ((std::array{plain->red, plain->green, plain->blue}), (std::array{255, 55, 0}));
}

// The Javelin keeps the name "Flak Rocket Array". Both arrays start with all 12 charges loaded.
TEST_F(FactoryTest, TheRocketVariantsSetTheirMagazinesBlastsAndEffects) {
    const auto javelin = as<RocketArray>(make("Javelin Rocket Array"));
    EXPECT_EQ(javelin->capacity, 12);
    EXPECT_EQ(javelin->loaded, 12);
    EXPECT_EQ(javelin->reloadTime, 0.5f);
    EXPECT_EQ(javelin->damage, 1.0f);
    EXPECT_EQ(javelin->explosionEffect, "firebomb");
    EXPECT_EQ(javelin->launchSound, "RocketFire");
    EXPECT_EQ(javelin->explosionSound, "RocketExplode");
    EXPECT_EQ(javelin->salvoDelay, 0.1f);
    EXPECT_EQ(javelin->rocketSpeed, 300);
    EXPECT_EQ(javelin->arcFactor, 4);
    EXPECT_EQ(javelin->rocketLife, 3.5f);
    EXPECT_EQ(javelin->spread, 4);
    EXPECT_EQ(javelin->proximityRadius, 30);
    EXPECT_EQ(javelin->blastDamage, 1);
    EXPECT_EQ(javelin->blastForce, 10000);
    EXPECT_EQ(javelin->blastRadius, 60);
    EXPECT_EQ(javelin->trailEffect, "white_smoke_puff");
    EXPECT_EQ(javelin->name, "Flak Rocket Array");

    const auto superFlak = as<RocketArray>(make("Super Flak Rocket Array"));
    EXPECT_EQ(superFlak->capacity, 12);
    EXPECT_EQ(superFlak->loaded, 12);
    EXPECT_EQ(superFlak->reloadTime, 1.5f);
    EXPECT_EQ(superFlak->damage, 3.0f);
    EXPECT_EQ(superFlak->trailEffect, "missile_trail");
    // An empty explosion effect here means the launcher names none, which the next test relies on.
    EXPECT_EQ(superFlak->explosionEffect, "");
    EXPECT_EQ(superFlak->launchSound, "rocket_launch");
}

// Super Flak names no explosion effect, so its rocket keeps "shrapnel_explosion" and its own
// sound. It still passes on its trail "missile_trail".
TEST_F(FactoryTest, RocketsTakeTheirLaunchersEffectsOnlyWhereItNamesOne) {
    const struct {
        const char* name;
        const char* trail;
        const char* explosion;
        const char* sound;
    } cases[] = {
        {"Javelin Rocket Array", "white_smoke_puff", "firebomb", "RocketExplode"},
        {"Super Flak Rocket Array", "missile_trail", "shrapnel_explosion", "flak_explosion"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so that front() is the rocket from this launcher.
        world->projectiles.clear();
        auto launcher = as<RocketArray>(make(c.name));
        launcher->Fire();
        // A single Fire must add exactly one rocket.
        ASSERT_EQ(world->projectiles.size(), 1u);
        const auto* rocket = dynamic_cast<const Rocket*>(world->projectiles.front());
        ASSERT_NE(rocket, nullptr);
        EXPECT_EQ(rocket->trailEffect, c.trail);
        EXPECT_EQ(rocket->explosionEffect, c.explosion);
        EXPECT_EQ(rocket->explosionSound, c.sound);
    }
}

TEST_F(FactoryTest, RadarDishesMountAheadBehindOrAtTheCentre) {
    const struct {
        const char* name;
        int distance;
    } cases[] = {{"Forward Radar", 62}, {"Rear Radar", -55}, {"Radar", 0}};
    for (const auto& c : cases) {
        const auto dish = as<RadarDish>(make(c.name));
        EXPECT_EQ(dish->mountDistance, c.distance) << c.name;
        EXPECT_EQ(dish->mountAngle, 0) << c.name;
    }
}

TEST_F(FactoryTest, AShipMountsTheWeaponsItsTypeNames) {
    const auto type = cutterType();
    type->primaryWeapon = "Raking Laser Array";
    type->secondaryWeapon = "Mine Suicide";
    // Ship::Create alone mounts nothing; arming is the factory's job.
    EXPECT_TRUE(Ship::Create(0, 0, type, world.get())->weapons.empty()) << "the factory arms it";
    const auto built = WeaponFactory::CreateArmedShip(0, 0, type, world.get());
    EXPECT_NE(dynamic_cast<RakingLaserArray*>(built->primaryWeapon), nullptr);
    EXPECT_NE(dynamic_cast<MineSuicide*>(built->secondaryWeapon), nullptr);
    // Each mounted weapon's owner is the ship that CreateArmedShip returned.
    EXPECT_EQ(built->primaryWeapon->owner, built.get());
    EXPECT_EQ(built->secondaryWeapon->owner, built.get());
}

}  // namespace
