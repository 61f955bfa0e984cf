/*
 * Converts between numbers and their text form using only hand-written scanners plus the C
 * library's strtod_l and snprintf. textToInt reads the integer digits itself in unsigned 32-bit
 * arithmetic. textToFloat first measures the decimal prefix with decimalRealEnd and then hands
 * just that prefix to strtod_l under a fixed "C" locale. floatToText post-edits snprintf's output
 * so that the exponent has at least three digits.
 */
#include "platform/number_text.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace {

// The six blanks of the "C" locale, tested directly so that the current locale cannot change what
// counts as a blank.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The -1 for a non-hex character is what ends the "$" loop in textToInt.
int hexDigitValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

size_t skipBlanks(std::string_view text, size_t at) {
    while (at < text.size() && isBlank(text[at])) ++at;
    return at;
}

size_t skipDigits(std::string_view text, size_t at) {
    while (at < text.size() && isDigit(text[at])) ++at;
    return at;
}

// Length of the longest prefix of `text` (starting at `at`) that is a decimal real.
size_t decimalRealEnd(std::string_view text, size_t at) {
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const size_t wholeStart = at;
    at = skipDigits(text, at);
    bool anyDigit = at > wholeStart;
    if (at < text.size() && text[at] == '.') {
        const size_t fractionStart = at + 1;
        const size_t fractionEnd = skipDigits(text, fractionStart);
        anyDigit = anyDigit || fractionEnd > fractionStart;
        at = fractionEnd;
    }
    // A number needs a digit before or after the point, so ".5" and "5." pass but "+", "." and
    // "-." give 0.
    if (!anyDigit) return 0;
    // The exponent is taken only when digits follow it, so "2e+" ends after the 2 and reads 2.
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
        const size_t exponentEnd = skipDigits(text, exponent);
        if (exponentEnd > exponent) at = exponentEnd;
    }
    return at;
}

// Built once and kept for the program's life, so strtod_l always reads "." as the decimal point
// whatever locale the process has set.
locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return locale;
}

}  // namespace

int32_t textToInt(std::string_view text) {
    size_t at = skipBlanks(text, 0);
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    // Unsigned arithmetic makes overflow wrap by definition: "$FFFFFFFF" reads 0xFFFFFFFF, which
    // becomes -1.
    uint32_t value = 0;
    if (at < text.size() && text[at] == '$') {
        for (++at; at < text.size() && hexDigitValue(text[at]) >= 0; ++at)
            value = value * 16u + static_cast<uint32_t>(hexDigitValue(text[at]));
    } else if (at < text.size() && text[at] == '%') {
        for (++at; at < text.size() && (text[at] == '0' || text[at] == '1'); ++at)
            value = value * 2u + static_cast<uint32_t>(text[at] - '0');
    } else {
        for (; at < text.size() && isDigit(text[at]); ++at)
            value = value * 10u + static_cast<uint32_t>(text[at] - '0');
    }
    // Negating in unsigned space keeps the wrap defined as well, so "-$FF" gives 0u - 255 and
    // casts to -255.
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
}

float textToFloat(std::string_view text) {
    const size_t start = skipBlanks(text, 0);
    const size_t end = decimalRealEnd(text, start);
    // Any text without a valid number, such as "abc" or "   ", reads 0.
    if (end == 0) return 0.0f;
    const std::string number(text.substr(start, end - start));
    return static_cast<float>(strtod_l(number.c_str(), nullptr, cLocale()));
}

std::string floatToText(double value) {
    char buffer[64];
    // "#" keeps the decimal point and the trailing zeros, so nine significant digits always show.
    std::snprintf(buffer, sizeof buffer, "%#.9g", value);
    const std::string_view text(buffer);
    const size_t exponent = text.find('e');
    if (exponent == std::string_view::npos) return std::string(text);
    const size_t digits = exponent + 2;  // past "e" and its sign
    // For "1.00000000e+10" the exponent digits start at index 12, only two follow, so one '0' is
    // inserted, giving "e+010".
    const size_t padding = text.size() - digits < 3 ? 3 - (text.size() - digits) : 0;
    return std::string(text.substr(0, digits)) + std::string(padding, '0') + std::string(text.substr(digits));
}

std::string intToText(int64_t value) { return std::to_string(value); }
