#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/sound_pile.h"
#include "game/asset_piles.h"
#include "game/frame_time.h"
#include "game/weapons/weapon_factory.h"
#include "game/world/ship.h"
#include "game/world/ship_controller.h"
#include "game/world/world.h"
#include "platform/random.h"
#include "support/asset_files.h"
#include "support/program_state.h"
#include "test_ships.h"

// A world for the weapons, projectiles and blasts to fight in: the particle effects
// and sounds they use by name, ships of either side, and readers for what went into
// the third emitter and the channel pool.
class CombatTest : public ProgramStateTest {
protected:
    // One burst of an effect, read back from the particle it made.
    struct Burst {
        std::string name;
        int x, y, angle;
        bool operator==(const Burst&) const = default;
    };
    // One play through the channel pool.
    struct Played {
        std::string name;
        int x, y, tag;
        float volume;
    };

    void SetUp() override {
        for (const char* name : {"gatling_laser_hit", "gatling_laser_fire", "laser_fire", "shrapnel_explosion",
                                 "missile_trail", "rocket_launch", "white_smoke_puff", "firebomb", "smoke",
                                 "heavy_smoke", "wreck"})
            addEffect(name);
        soundEffects = SoundPile::Create();
        for (const std::string& name : soundList) soundEffects->Add(name, writeWav(folder, name + ".wav"));
        frameTime = 0.1f;
    }

    // A ship of the cutter type (mass 50, health 100) with the given radius, driven by
    // a plain controller of that side, in the world's lists.
    Ship* addShip(float x, float y, int team, int radius = 20) {
        auto type = cutterType();
        type->radius = radius;
        Ship* ship = world->keep(WeaponFactory::CreateArmedShip(0, 0, type, world.get()));
        ship->x = x;
        ship->y = y;
        auto controller = std::make_shared<ShipController>();
        controller->team = team;
        controller->ship = ship;
        ship->controller = world->keep(controller);
        world->ships.push_back(ship);
        world->controllers.push_back(ship->controller);
        return ship;
    }

    // Mounts the weapon as the ship's only one, in its primary slot.
    template <typename WeaponClass>
    WeaponClass* arm(Ship* ship, std::shared_ptr<WeaponClass> weapon) {
        ship->weapons.clear();
        ship->primaryWeapon = ship->secondaryWeapon = nullptr;
        ship->AddWeapon(weapon);
        return weapon.get();
    }

    // An effect that makes one still particle per burst, where it was burst, turned
    // by the burst's angle.
    static void addEffect(const std::string& name) {
        auto info = std::make_shared<PfxInfo>();
        info->name = name;
        info->displayType = PfxInfo::pointDisplay;
        info->lifetime = {1.0f, 1.0f};
        info->burstCount = {1, 1};
        PfxInfo::Append(info);
    }
    // Makes the effect burst nothing, so it draws no random numbers either.
    static void silenceEffect(const std::string& name) {
        PfxInfoRef info = PfxInfo::Find(name);
        info->isCollection = true;
        info->members.clear();
    }

    std::vector<Burst> bursts() const {
        std::vector<Burst> found;
        for (const Particle& particle : world->emitter3->particles)
            found.push_back({particle.definition->name, static_cast<int>(particle.x),
                             static_cast<int>(particle.y), static_cast<int>(particle.rotation)});
        return found;
    }
    std::vector<std::string> burstNames() const {
        std::vector<std::string> names;
        for (const Burst& burst : bursts()) names.push_back(burst.name);
        return names;
    }

    // Every play so far, in order (the tests play fewer sounds than the pool has channels).
    std::vector<Played> sounds() const {
        std::vector<Played> played;
        const ChannelPool& pool = *world->channelPool;
        for (int index = 1; index <= pool.next; ++index) {
            const bChannel& channel = *pool.channels[index];
            played.push_back(
                {soundName(channel.sound), channel.x, channel.y, channel.tag, channel.baseVolume});
        }
        return played;
    }
    std::vector<std::string> soundNames() const {
        std::vector<std::string> names;
        for (const Played& play : sounds()) names.push_back(play.name);
        return names;
    }

    TempFolder folder;
    std::shared_ptr<World> world = World::Create();

private:
    inline static const std::vector<std::string> soundList = {
        "impact_1", "gatling_laser", "laser_2", "flak_explosion", "rocket_launch", "RocketFire", "RocketExplode",
        "cutter_death"};

    static std::string soundName(const SoundRef& sound) {
        for (const std::string& name : soundList)
            if (soundEffects->Get(name) == sound) return name;
        return "";
    }
};

// The same world at a 60 Hz frame, for weapons whose timing is counted in frames.
class WeaponWorldTest : public CombatTest {
protected:
    static constexpr float frame = 1.0f / 60;

    void SetUp() override {
        CombatTest::SetUp();
        frameTime = frame;
    }
};
