/*
 * Tests the bare Weapon's own rules. Update counts coolDown down by frameTime and stops once it is
 * below zero. Fire acts only when coolDown is below zero; it then restarts the count at reloadTime
 * and lets go of an owner with no health left.
 */
#include "game/weapons/weapon.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "game/frame_time.h"
#include "game/weapons/weapon_factory.h"
#include "game/world/ship.h"
#include "game/world/world.h"
#include "support/program_state.h"
#include "test_ships.h"

namespace {

class WeaponTest : public ProgramStateTest {
protected:
    // With 0.1 s frames, one Update step is easy to trace.
    void SetUp() override { frameTime = 0.1f; }

    Weapon weapon;
};

TEST_F(WeaponTest, APlainWeaponDoesNothing) {
    weapon.reloadTime = 0.5f;
    weapon.Fire();
    weapon.Update();
    weapon.Draw(0, 0);
    // reloadTime was set, yet coolDown stays 0 after Fire and Update: Fire needs a value below
    // zero, and Update does not count down from 0.
    EXPECT_EQ(weapon.coolDown, 0) << "a cool-down of 0 is neither counted down nor ready";
    EXPECT_EQ(weapon.GetRange(), 0);
    EXPECT_EQ(weapon.GetCharges(), 0);
    EXPECT_EQ(weapon.FiringArc(), 0.5f);
    EXPECT_EQ(weapon.damage, 0);
    EXPECT_EQ(weapon.name, "");
    EXPECT_EQ(weapon.owner, nullptr);
    EXPECT_EQ(weapon.world, nullptr);
}

TEST_F(WeaponTest, GetRangeGivesTheRangeField) {
    weapon.range = 250;
    EXPECT_EQ(weapon.GetRange(), 250);
}

TEST_F(WeaponTest, TheCoolDownStopsAtMostOneFrameBelowZero) {
    weapon.coolDown = 0.05f;
    weapon.Update();
    // 0.05 − 0.1 = −0.05. The second Update leaves the value there, because it only counts down
    // while coolDown is above zero.
    EXPECT_FLOAT_EQ(weapon.coolDown, -0.05f);
    weapon.Update();
    EXPECT_FLOAT_EQ(weapon.coolDown, -0.05f);
}

TEST_F(WeaponTest, OnlyACoolDownBelowZeroLetsItFireAndStartsTheReload) {
    // 0.2 and 0 are not ready, so they stay as they are; −0.01 fires and restarts the count at
    // reloadTime, 0.5.
    const struct { float before, after; } cases[] = {{0.2f, 0.2f}, {0, 0}, {-0.01f, 0.5f}};
    for (const auto& c : cases) {
        weapon.reloadTime = 0.5f;
        weapon.coolDown = c.before;
        weapon.Fire();
        EXPECT_EQ(weapon.coolDown, c.after) << "from " << c.before;
    }
}

TEST_F(WeaponTest, FiringLetsGoOfADeadOwnerOnlyOnceItGetsPastTheReadyTest) {
    const auto world = World::Create();
    const auto ship = WeaponFactory::CreateArmedShip(0, 0, cutterType(), world.get());
    weapon.owner = ship.get();
    // A health of 0 counts as a dead owner.
    ship->health = 0;
    weapon.Fire();
    EXPECT_EQ(weapon.owner, ship.get()) << "not ready: the owner stays";

    weapon.coolDown = -0.01f;
    weapon.Fire();
    EXPECT_EQ(weapon.owner, nullptr);

    // Firing again with a null owner must neither fail nor change anything.
    weapon.coolDown = -0.01f;
    weapon.Fire();  // nothing left to let go of
    EXPECT_EQ(weapon.owner, nullptr);
}

TEST_F(WeaponTest, ALivingOwnerIsKept) {
    const auto world = World::Create();
    const auto ship = WeaponFactory::CreateArmedShip(0, 0, cutterType(), world.get());
    weapon.owner = ship.get();
    weapon.coolDown = -0.01f;
    weapon.Fire();
    EXPECT_EQ(weapon.owner, ship.get());
}

TEST(WeaponFactoryTest, ANameItDoesNotKnowGivesAPlainWeaponWithoutOwnerOrWorld) {
    const auto world = World::Create();
    const auto ship = WeaponFactory::CreateArmedShip(0, 0, cutterType(), world.get());
    for (const char* name : {"", "gatling laser", "No Such Gun"}) {
        const auto made = WeaponFactory::CreateWeapon(name, ship.get(), world.get());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(typeid(*made), typeid(Weapon)) << name;
        EXPECT_EQ(made->owner, nullptr);
        EXPECT_EQ(made->world, nullptr);
    }
}

}  // namespace
