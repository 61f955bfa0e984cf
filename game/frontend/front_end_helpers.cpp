/*
 * Two freestanding helpers: a busy wait on the millisecond clock and a cutter for separated text
 * fields.
 */
#include "game/frontend/front_end_helpers.h"

#include <thread>

#include "platform/clock.h"

namespace {

constexpr int32_t mostFields = 99;

}  // namespace

void waitFrame(int32_t start, int32_t fps) {
    if (fps <= 0) return;
    // Integer division: 60 fps gives a 16 ms period, not 16.7.
    const int32_t period = 1000 / fps;
    while (millisecsBetween(static_cast<uint32_t>(start), MilliSecs()) < period) std::this_thread::yield();
}

std::string nthField(const std::string& text, char separator, int32_t n) {
    if (n < 1 || n > mostFields) return {};
    size_t fieldStart = 0;
    for (int32_t field = 1; field < n; ++field) {
        const size_t end = text.find(separator, fieldStart);
        if (end == std::string::npos) return {};
        fieldStart = end + 1;
    }
    // When no separator follows, find returns npos and substr takes the rest of the text: field 2
    // of "a,b" is "b".
    return text.substr(fieldStart, text.find(separator, fieldStart) - fieldStart);
}
