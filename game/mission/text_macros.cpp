#include "game/mission/text_macros.h"

#include "game/datafiles/user_settings.h"

namespace {

void replaceEach(std::string& text, const std::string& macro, const std::string& replacement) {
    size_t from = 0;
    while ((from = text.find(macro, from)) != std::string::npos) {
        text.replace(from, macro.size(), replacement);
        from += replacement.size();
    }
}

}  // namespace

void expandTextMacros(std::string& text) {
    replaceEach(text, "%N", userSettings.pilotName);
    replaceEach(text, "%KEY-FIRE1", userSettings.primaryFireKeyName);
    replaceEach(text, "%KEY-FIRE2", userSettings.secondaryFireKeyName);
}
