#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/weapons/weapon.h"
#include "game/world/ship_info.h"

// A ship type with round numbers and no known weapons (so its ships carry plain ones).
inline std::shared_ptr<shipinfo> cutterType() {
    auto type = std::make_shared<shipinfo>();
    type->name = "Cutter";
    type->graphic = "cutter";
    type->tintRed = 200;
    type->tintGreen = 100;
    type->tintBlue = 50;
    type->mass = 50;
    type->minSpeed = 50;
    type->maxSpeed = 150;
    type->acceleration = 100;
    type->maxTurnRate = 90;
    type->turnAcceleration = 180;
    type->maxHealth = 100;
    type->deathSound = "cutter_death";
    type->damageThreshold = 30;
    type->heavyDamageThreshold = 10;
    type->damageEffect = "smoke";
    type->heavyDamageEffect = "heavy_smoke";
    type->deathEffect = "wreck";
    return type;
}

// A weapon that writes every call it gets into a shared log.
class RecordingWeapon : public Weapon {
public:
    RecordingWeapon(std::vector<std::string>& log, std::string label) : log_(log), label_(std::move(label)) {}
    void Update() override { log_.push_back("update " + label_); }
    void Fire() override { log_.push_back("fire " + label_); }
    void Draw(int offsetX, int offsetY) override {
        log_.push_back("draw " + label_ + " at " + std::to_string(offsetX) + "," + std::to_string(offsetY));
    }

private:
    std::vector<std::string>& log_;
    std::string label_;
};
