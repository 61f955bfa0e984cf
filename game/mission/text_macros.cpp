#include "game/mission/text_macros.h"

#include <algorithm>
#include <string_view>

#include "game/datafiles/user_settings.h"

namespace {

// Built anew in one pass: replacing in place would move the rest of the text at every
// occurrence, and a text made of macros would take time growing with its length squared.
// The pass ends once the text is full, so it costs no more than what it keeps. False when
// the text is cut.
bool replaceEach(std::string& text, std::string_view macro, std::string_view replacement, size_t longest) {
    std::string result;
    size_t from = 0;
    // One byte past the longest text tells that it is cut.
    const auto appendText = [&](size_t length) {
        result.append(text, from, std::min(length, longest + 1 - result.size()));
    };
    while (result.size() <= longest) {
        const size_t at = text.find(macro, from);
        if (at == std::string::npos) {
            appendText(std::string::npos);
            break;
        }
        appendText(at - from);
        result.append(replacement);
        from = at + macro.size();
    }
    const bool whole = result.size() <= longest;
    if (!whole) result.resize(longest);
    text = std::move(result);
    return whole;
}

}  // namespace

bool expandTextMacros(std::string& text, size_t longest) {
    // Each pass runs whatever the one before it did, so a cut text still has its macros
    // replaced as far as it goes.
    bool whole = replaceEach(text, "%N", userSettings.pilotName, longest);
    whole = replaceEach(text, "%KEY-FIRE1", userSettings.primaryFireKeyName, longest) && whole;
    return replaceEach(text, "%KEY-FIRE2", userSettings.secondaryFireKeyName, longest) && whole;
}
