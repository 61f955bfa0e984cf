#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// The one real-to-integer conversion of the game: toward zero, NaN gives 0 and
// values beyond the 32-bit range saturate instead of being undefined.
inline int32_t truncToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}
