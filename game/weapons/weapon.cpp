/*
 * Default weapon behaviour: Update counts the cool-down down, Fire restarts it from the reload
 * time and lets a dead owner go, and the other methods report fixed values.
 */
#include "game/weapons/weapon.h"

#include "game/frame_time.h"
#include "game/world/ship.h"

void Weapon::Update() {
    if (coolDown > 0) coolDown = static_cast<float>(double{coolDown} - frameTime);
}

int Weapon::GetRange() const { return range; }

int Weapon::GetCharges() const { return 0; }

float Weapon::FiringArc() const { return 0.5f; }

void Weapon::Fire() {
    if (!(coolDown < 0)) return;
    coolDown = reloadTime;
    releaseDeadOwner();
}

void Weapon::Draw(int, int) {}

void Weapon::releaseDeadOwner() {
    if (owner && !(owner->health > 0)) owner = nullptr;
}
