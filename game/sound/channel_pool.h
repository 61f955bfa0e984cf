#pragma once

#include <memory>
#include <vector>

#include "game/sound/b_channel.h"

// A fixed set of positional channels handed out in turn. A play never searches for
// a free channel: it takes the one after the last used, cutting off the oldest sound
// when more overlap than the pool holds.
class ChannelPool {
public:
    static constexpr int maxCount = 999;

    // A count above 999 is cut to 999; one below 1 makes a pool that plays nothing.
    static std::shared_ptr<ChannelPool> Create(int count, int areaWidth, int areaHeight);

    // Places every channel for the listener and starts the sounds played since the last update.
    void Update(int listenerX, int listenerY);
    // Heard from the next Update on.
    void Play(const SoundRef& sound, int x, int y, int tag, float volume);

    int count = 0;
    int next = 0;  // the channel used last, 0 before the first play
    int areaWidth = 0, areaHeight = 0;
    // Channels 1 to count; index 0 is never used.
    std::vector<std::shared_ptr<bChannel>> channels;
};
