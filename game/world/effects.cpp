#include "game/world/effects.h"

#include "assets/particle_emitter.h"
#include "assets/sound_pile.h"
#include "game/asset_piles.h"
#include "game/sound/channel_pool.h"

namespace {

// Every positional sound of the ships and weapons goes out with this tag.
constexpr int weaponSoundTag = 1;

}  // namespace

void burstEffect(const WorldEffects& world, const std::string& effect, int x, int y, int angle) {
    world.emitter3->Burst(PfxInfo::Find(effect), x, y, angle);
}

void playSoundEffect(const WorldEffects& world, const std::string& sound, int x, int y, float volume) {
    world.channelPool->Play(soundEffects->Get(sound), x, y, weaponSoundTag, volume);
}
