#pragma once

#include <cstdint>

#include "platform/audio.h"

// One entry of a music player's channel pool. A released entry is handed to the
// next track that asks within a second and dropped from the pool after that.
class MusicChannel {
public:
    int inUse = 0;
    uint32_t releasedAt = 0;  // the millisecond clock when a track last gave it up
    ChannelRef channel;
};
