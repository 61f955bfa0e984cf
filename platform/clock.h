#pragma once

#include <cstdint>
#include <functional>

// The millisecond clock. It wraps after 49 days, so compare readings only through
// millisecsBetween.
uint32_t MilliSecs();

// Milliseconds from `earlier` to `later`, correct across a wrap of the clock.
inline int32_t millisecsBetween(uint32_t earlier, uint32_t later) {
    return static_cast<int32_t>(later - earlier);
}

// Tests drive time by hand; an empty function restores the real clock.
void setClockSource(std::function<uint32_t()> source);

