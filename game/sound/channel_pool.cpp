/*
 * Hands out a fixed set of channels in turn: Play restarts the next one and Update places them all
 * for the listener.
 */
#include "game/sound/channel_pool.h"

#include <algorithm>

std::shared_ptr<ChannelPool> ChannelPool::Create(int count, int areaWidth, int areaHeight) {
    auto pool = std::make_shared<ChannelPool>();
    pool->count = std::clamp(count, 0, maxCount);
    pool->areaWidth = areaWidth;
    pool->areaHeight = areaHeight;
    // The extra slot is index 0, so a count of 0 leaves one empty slot and no channels.
    pool->channels.resize(pool->count + 1);
    for (int index = 1; index <= pool->count; ++index)
        pool->channels[index] = bChannel::Create(1.0f, 1.0f, 0, 0, 1);
    return pool;
}

void ChannelPool::Update(int listenerX, int listenerY) {
    for (int index = 1; index <= count; ++index)
        channels[index]->Update(listenerX, listenerY, areaWidth, areaHeight);
}

void ChannelPool::Play(const SoundRef& sound, int x, int y, int tag, float volume) {
    if (count < 1) return;
    next += 1;
    // With a count of 3, successive plays use channels 1, 2, 3, 1 and so on.
    if (next > count) next = 1;
    bChannel& channel = *channels[next];
    channel.Start(sound, x, y);
    channel.tag = tag;
    // These are set after Start but before the next Update, which is where the base volume first
    // takes effect.
    channel.baseVolume = volume;
}
