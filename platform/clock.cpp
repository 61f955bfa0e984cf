/*
 * Gives the millisecond clock. When a test has set a function, the value comes from it; otherwise
 * it is the steady clock's milliseconds since its epoch, cut to 32 bits.
 */
#include "platform/clock.h"

#include <chrono>

namespace {

std::function<uint32_t()>& clockSource() {
    static std::function<uint32_t()> source;
    return source;
}

uint32_t realMillisecs() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace

uint32_t MilliSecs() { return clockSource() ? clockSource()() : realMillisecs(); }

void setClockSource(std::function<uint32_t()> source) { clockSource() = std::move(source); }
