#pragma once

#include <memory>
#include <string>

class ChannelPool;
class ParticleEmitter;

// What a world shows and sounds through: its positional sound and its four particle
// emitters (two drawn under the ships, two over them). The World is one; a ship knows
// its world as this alone, as the world runs the ships.
struct WorldEffects {
    std::shared_ptr<ChannelPool> channelPool;
    std::shared_ptr<ParticleEmitter> emitter1, emitter2, emitter3, emitter4;
};

// The two ways ships, weapons and projectiles show themselves in a world: a particle
// effect burst on its third emitter (the one drawn over ships and projectiles) and a
// sound effect played through its positional channel pool with tag 1. A name that no
// effect or sound carries ends the program.
void burstEffect(const WorldEffects& world, const std::string& effect, int x, int y, int angle);
void playSoundEffect(const WorldEffects& world, const std::string& sound, int x, int y, float volume);
