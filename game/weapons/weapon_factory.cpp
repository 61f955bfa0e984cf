#include "game/weapons/weapon_factory.h"

#include "game/weapons/weapon.h"

std::shared_ptr<Weapon> WeaponFactory::CreateWeapon(const std::string&, Ship*, World*) {
    return std::make_shared<Weapon>();
}
