#pragma once

#include <cstdint>
#include <string>

// Two small helpers of the front end that its screens do not need themselves.

// Waits, reading the millisecond clock, until 1000 div fps milliseconds have passed since
// the reading `start`; returns at once for an fps of 0 or less.
void waitFrame(int32_t start, int32_t fps);

// Field n (1 to 99) of the text split at the separator: fields are cut from the front
// one at a time, at most 99 of them. "" for an n outside 1 to 99 or beyond the last field.
std::string nthField(const std::string& text, char separator, int32_t n);
