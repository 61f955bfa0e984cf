#include "game/mission/text_macros.h"

#include <string_view>

#include "game/datafiles/user_settings.h"

namespace {

// Built anew in one pass: replacing in place would move the rest of the text at every
// occurrence, and a text made of macros would take time growing with its length squared.
std::string replacedEach(const std::string& text, std::string_view macro, std::string_view replacement) {
    std::string result;
    size_t from = 0;
    for (size_t at = text.find(macro); at != std::string::npos; at = text.find(macro, from)) {
        result.append(text, from, at - from);
        result.append(replacement);
        from = at + macro.size();
    }
    result.append(text, from);
    return result;
}

}  // namespace

void expandTextMacros(std::string& text) {
    text = replacedEach(text, "%N", userSettings.pilotName);
    text = replacedEach(text, "%KEY-FIRE1", userSettings.primaryFireKeyName);
    text = replacedEach(text, "%KEY-FIRE2", userSettings.secondaryFireKeyName);
}
