/*
 * Reads and shows the pilot name. typePilotNameKeys drains the character queue into a name each
 * frame, and nameEntryConfirmed reads Enter or a click. runPilotNameEntry and the settings screen
 * drive these in the same order: startPilotNameEntry once, then each frame poll input, take the
 * keys, draw and test for confirmation.
 */
#include "game/frontend/pilot_name_entry.h"

#include "game/datafiles/preferences_file.h"
#include "game/datafiles/user_settings.h"
#include "game/frame_input.h"
#include "game/frontend/front_end_fonts.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/key_codes.h"

namespace {

// Only a space and the ASCII letters; digits and punctuation fall through and are dropped.
bool isNameCharacter(int character) {
    return character == ' ' || (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
}

// Both the width and the length are tested before a character is added, in whatever font is
// selected at the call.
bool hasRoom(const std::string& name) {
    return name.size() < longestPilotName && TextWidth(name) <= TextWidth("Quendarrowmalith");
}

void drawEntryFrame(const std::string& name, const ImageFontRef& headingFont, const ImageFontRef& nameFont) {
    const int width = displayWidth();
    const int height = displayHeight();
    SetColor(0, 0, 0);
    DrawRect(0.0f, 0.0f, float(width), float(height));
    SetColor(255, 255, 255);
    SetImageFont(headingFont);
    const std::string heading = "Pilot Name:";
    // Centred horizontally, 100 pixels above the middle of the screen.
    DrawText(heading, float(width / 2 - TextWidth(heading) / 2), float(height / 2 - 100));
    SetImageFont(nameFont);
    // The cursor blinks every half second and stays out of the centring.
    const bool cursorShown = MilliSecs() / 500 % 2 == 0;
    // Centred on the name alone, so the name does not shift as the cursor blinks.
    DrawText(cursorShown ? name + "_" : name, float(width / 2 - TextWidth(name) / 2), float(height / 2));
}

}  // namespace

void startPilotNameEntry() { FlushKeys(); }

void typePilotNameKeys(std::string& name) {
    // The whole queue is read whatever the width, so nothing typed now waits for a later
    // frame; a Backspace takes back what was typed before it, in the same frame too.
    for (int character = GetChar(); character != 0; character = GetChar()) {
        if (character == Key::backspace) {
            if (!name.empty()) name.pop_back();
        } else if (isNameCharacter(character) && hasRoom(name)) {
            name += static_cast<char>(character);
        }
    }
}

bool nameEntryConfirmed() {
    // Read into separate locals rather than joined with ||, so the mouse hit is consumed even when
    // Enter was hit.
    const bool enter = KeyHit(Key::enter) != 0;
    const bool click = MouseHit(1) != 0;
    return enter || click;
}

void runPilotNameEntry(const FrontEndFonts& fonts) {
    const ImageFontRef headingFont = fonts.at(48);
    const ImageFontRef nameFont = fonts.at(40);
    startPilotNameEntry();
    for (bool done = false; !done;) {
        pollFrameInput();
        // Typing edits userSettings.pilotName in place, so nothing needs copying back.
        typePilotNameKeys(userSettings.pilotName);
        drawEntryFrame(userSettings.pilotName, headingFont, nameFont);
        flipDisplay();
        done = nameEntryConfirmed();
    }
    savePrefs();
}
