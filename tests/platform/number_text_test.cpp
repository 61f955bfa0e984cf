/*
 * Checks the platform's number conversions against fixed tables. textToInt reads a decimal, $-hex
 * or %-binary integer and wraps when it overflows. textToFloat reads only a decimal prefix and
 * rounds it to float. floatToText writes nine significant digits, and truncToInt truncates toward
 * zero and saturates. Each loop prints the failing text.
 */
#include <gtest/gtest.h>

#include "platform/number_text.h"
#include "platform/truncate.h"

namespace {

struct IntCase {
    const char* text;
    int32_t value;
};

TEST(TextToInt, ReadsTheGamesIntegerGrammar) {
    // Reading stops at the first character outside the grammar: "1e3" gives 1 and "%102" reads
    // "10", giving 2. Overflow wraps modulo 2^32, so "4294967296" gives 0 and "2147483648" gives
    // INT32_MIN.
    const IntCase cases[] = {
        {"25.0000000", 25}, {"$1F", 31},        {"$1f", 31},       {"%101", 5},
        {"  -7x", -7},      {"0.9", 0},          {"", 0},           {"abc", 0},
        {"+12", 12},        {"-$10", -16},       {"\t42", 42},      {"$", 0},
        {"%102", 2},        {"4294967296", 0},   {"2147483648", INT32_MIN},
        {"$FFFFFFFF", -1},  {"- 5", 0},          {"120\r", 120},    {"1e3", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(textToInt(c.text), c.value) << '"' << c.text << '"';
}

struct FloatCase {
    const char* text;
    float value;
};

TEST(TextToFloat, ReadsOnlyTheDecimalPrefix) {
    // "inf", "nan" and "0x10" give 0, an exponent without digits is dropped, and a comma ends the
    // number.
    const FloatCase cases[] = {
        {"0.35", 0.35f},   {"  -1.5e3x", -1500.0f}, {"inf", 0.0f},  {"nan", 0.0f},
        {"0x10", 0.0f},    {".5", 0.5f},            {"5.", 5.0f},   {"1e", 1.0f},
        {"1e+", 1.0f},     {"-.25", -0.25f},        {"abc", 0.0f},  {"", 0.0f},
        {"+3.5", 3.5f},    {"12,5", 12.0f},         {"1e-2", 0.01f}, {"-", 0.0f},
    };
    for (const auto& c : cases) EXPECT_EQ(textToFloat(c.text), c.value) << '"' << c.text << '"';
}

TEST(TextToFloat, RoundsToSinglePrecision) {
    EXPECT_EQ(textToFloat("0.1"), 0.1f);
    EXPECT_EQ(static_cast<double>(textToFloat("0.1")), static_cast<double>(0.1f));
}

struct TextCase {
    double value;
    const char* text;
};

TEST(FloatToText, WritesNineSignificantDigitsWithAThreeDigitExponent) {
    const TextCase cases[] = {
        {1.0, "1.00000000"},       {0.5, "0.500000000"},        {0.0, "0.00000000"},
        {-2.25, "-2.25000000"},    {0.35f, "0.349999994"},      {1e10, "1.00000000e+010"},
        {1.5e-7, "1.50000000e-007"}, {1e100, "1.00000000e+100"}, {123456789.0, "123456789."},
    };
    for (const auto& c : cases) EXPECT_EQ(floatToText(c.value), c.text) << c.value;
}

TEST(FloatToText, FourDecimalTruncationOfAReadRealGivesTheStoredText) {
    const float read = textToFloat("0.35");
    // 0.35 reads as 0.349999994, which times 10000 is 3499.99994; that truncates to 3499, and
    // 0.3499 as a float prints as 0.349900007.
    const float truncated = static_cast<float>(truncToInt(read * 10000.0) / 10000.0);
    EXPECT_EQ(floatToText(truncated), "0.349900007");
}

TEST(IntToText, PlainDecimal) {
    EXPECT_EQ(intToText(0), "0");
    EXPECT_EQ(intToText(-42), "-42");
    EXPECT_EQ(intToText(INT32_MIN), "-2147483648");
}

TEST(TruncToInt, TruncatesTowardZeroAndSaturates) {
    // 0.7f lies just below 0.7, so the product is just under 245 and truncates to 244.
    EXPECT_EQ(truncToInt(350 * static_cast<double>(0.7f)), 244);
    EXPECT_EQ(truncToInt(-2.9), -2);
    EXPECT_EQ(truncToInt(2.9), 2);
    EXPECT_EQ(truncToInt(std::nan("")), 0);
    EXPECT_EQ(truncToInt(1e12), INT32_MAX);
    EXPECT_EQ(truncToInt(-1e12), INT32_MIN);
    EXPECT_EQ(truncToInt(INFINITY), INT32_MAX);
}

}  // namespace
