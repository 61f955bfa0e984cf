#pragma once

#include <memory>
#include <string>

class Ship;
class Weapon;
class World;
class shipinfo;

// Turns the weapon names of the ship types into weapon objects.
class WeaponFactory {
public:
    // A new weapon for the name, made for that ship and world but not mounted. A name
    // the factory does not know gives a plain Weapon, with no owner and no world, that
    // does nothing.
    static std::shared_ptr<Weapon> CreateWeapon(const std::string& name, Ship* ship, World* world);
    // A ship as Ship::Create makes it, with the two weapons its type names mounted,
    // primary then secondary: every ship the mission launches is made so. Null without
    // a type.
    static std::shared_ptr<Ship> CreateArmedShip(int x, int y, std::shared_ptr<shipinfo> type, World* world);
};
