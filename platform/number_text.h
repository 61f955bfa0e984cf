#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Number <-> text the way every content reader and writer of the game expects:
// integers accept "$" hex and "%" binary and stop at the first misfit, reals take
// the plain decimal grammar only, and reals print with nine significant digits.

// Leading blanks, optional sign, then "$hex", "%binary" or decimal digits; no digits
// reads 0 and overflow wraps as 32-bit two's complement.
int32_t textToInt(std::string_view text);

// The decimal prefix of the text ("-1.5e3x" reads -1500), rounded to single precision.
// Hex, "inf" and "nan" are not numbers here: only their numeric prefix counts.
float textToFloat(std::string_view text);

// "%#.9g" with a three-digit exponent: 1 -> "1.00000000", 1e10 -> "1.00000000e+010".
std::string floatToText(double value);

std::string intToText(int64_t value);
