#include <gtest/gtest.h>

#include "platform/sound.h"
#include "support/allocation_counter.h"

namespace {

// The tone fixture with its stream header changed to say 1 Hz: converted to the mixer's
// rate, its few kilobytes would become gigabytes and minutes of work.
TEST(HostileSound, AnOggStreamDeclaringOneHertzIsRefusedCheaply) {
    if (!allocation_counter::available()) GTEST_SKIP() << "allocations are counted only under the sanitizers";
    SoundRef sound;
    const size_t bytes = bytesAllocatedBy([&] { sound = LoadSound(TALVORIC_FIXTURES "/tone_at_1_hz.ogg"); });
    EXPECT_EQ(sound, nullptr);
    EXPECT_LT(bytes, 4u << 20);
}

}  // namespace
