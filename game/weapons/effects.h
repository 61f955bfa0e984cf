#pragma once

#include <string>

class World;

// The two ways ships, weapons and projectiles show themselves in a world: a particle
// effect burst on its third emitter (the one drawn over ships and projectiles) and a
// sound effect played through its positional channel pool with tag 1. A name that no
// effect or sound carries ends the program.
void burstEffect(const World& world, const std::string& effect, int x, int y, int angle);
void playSoundEffect(const World& world, const std::string& sound, int x, int y, float volume);
