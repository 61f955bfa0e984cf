#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/pfx_info.h"
#include "assets/sound_pile.h"
#include "game/asset_piles.h"
#include "game/frame_time.h"
#include "game/world/ship.h"
#include "game/world/ship_controller.h"
#include "game/world/world.h"
#include "platform/random.h"
#include "support/asset_files.h"
#include "test_ships.h"

// A world for the weapon tests: every particle effect and sound the weapons and the test
// ship type use, ships of radius 20 on either side, and a 60 Hz frame.
class WeaponWorldTest : public testing::Test {
protected:
    static constexpr float frame = 1.0f / 60;

    void SetUp() override {
        for (const char* effect : {"laser_fire", "rocket_launch", "missile_trail", "white_smoke_puff",
                                   "firebomb", "shrapnel_explosion", "smoke", "heavy_smoke", "wreck"})
            addEffect(effect);
        soundEffects = SoundPile::Create();
        for (const char* sound : {"laser_2", "rocket_launch", "RocketFire", "cutter_death"})
            soundEffects->Add(sound, writeWav(folder, std::string(sound) + ".wav"));
        type->radius = 20;
        frameTime = frame;
    }
    void TearDown() override {
        frameTime = 0;
        pfxInfos.reset();
        soundEffects.reset();
        weaponGraphics.reset();
        resetRandom();
    }

    // One particle per burst, so the emitter's particles name the effects in burst order.
    static void addEffect(const std::string& name) {
        auto info = std::make_shared<PfxInfo>();
        info->name = name;
        info->displayType = PfxInfo::pointDisplay;
        info->lifetime = {1.0f, 1.0f};
        info->burstCount = {1, 1};
        PfxInfo::Append(info);
    }

    // A ship of the test type at (x, y) heading along +x, in the world with a
    // controller of that team.
    Ship* addShip(float x, float y, int team) {
        Ship* ship = world->keep(Ship::Create(0, 0, type, world.get()));
        ship->x = x;
        ship->y = y;
        ShipController* controller = world->keep(std::make_shared<ShipController>());
        controller->team = team;
        ship->controller = controller;
        world->AddShip(ship, controller);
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

    // The effects burst on the upper emitter, in order.
    std::vector<std::string> effects() const {
        std::vector<std::string> names;
        for (const Particle& particle : world->emitter3->particles)
            names.push_back(particle.definition->name);
        return names;
    }

    // The sounds played through the world's pool, in order (the pool holds 64).
    std::vector<std::string> sounds() const {
        std::vector<std::string> names;
        for (int index = 1; index <= world->channelPool->next; ++index) {
            const SoundRef& sound = world->channelPool->channels[index]->sound;
            for (const char* name : {"laser_2", "rocket_launch", "RocketFire", "cutter_death"})
                if (sound == soundEffects->Get(name)) names.push_back(name);
        }
        return names;
    }

    TempFolder folder;
    std::shared_ptr<World> world = World::Create();
    std::shared_ptr<shipinfo> type = cutterType();
};
