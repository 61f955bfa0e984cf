/*
 * Runs the settings screen on a ring that slides out from the main menu's "Settings" button. Each
 * entry is a guiText built from entryLayouts, showing its label followed by the current setting. A
 * click on an entry captures a key, edits the pilot name, steps the display mode or toggles
 * windowed mode, and then refreshes that entry's text. A click outside the ring saves the
 * preferences and slides the ring back; the display is reopened only if the mode or window setting
 * changed. waitForKey is exported for capturing a binding.
 */
#include "game/frontend/settings_screen.h"

#include <array>
#include <chrono>
#include <functional>
#include <thread>

#include "game/datafiles/preferences_file.h"
#include "game/datafiles/user_settings.h"
#include "game/frame_input.h"
#include "game/frontend/display_modes.h"
#include "game/frontend/gui_text.h"
#include "game/frontend/insta_quit.h"
#include "game/frontend/main_menu.h"
#include "game/frontend/pilot_name_entry.h"
#include "game/frontend/ring.h"
#include "game/key_names.h"
#include "game/program_tables.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/number_text.h"
#include "platform/truncate.h"

namespace {

// The key codes that waitForKey clears and scans.
constexpr int firstKeyCode = 1;
constexpr int lastKeyCode = 226;
constexpr int settingsButton = 2;  // the main-menu button, slot 2 of guiTexts

enum class EntryAction { CaptureKey, EditName, NextMode, ToggleWindow };

struct EntryLayout {
    EntryAction action;
    const char* label;
    int32_t offsetY;                       // from the ring's centre
    // Member pointer that picks which binding a CaptureKey entry reads and writes.
    int32_t UserSettings::*key = nullptr;  // for CaptureKey
};

// Slot order is click order; the screen lists them by their heights.
constexpr std::array<EntryLayout, 9> entryLayouts = {{
    {EntryAction::CaptureKey, "Left: ", -200, &UserSettings::leftKey},
    {EntryAction::CaptureKey, "Right: ", -160, &UserSettings::rightKey},
    {EntryAction::CaptureKey, "Accelerate: ", -120, &UserSettings::accelerateKey},
    {EntryAction::CaptureKey, "Decelerate: ", -80, &UserSettings::decelerateKey},
    {EntryAction::EditName, "Pilot Name: ", 60},
    {EntryAction::NextMode, "Resolution: ", 120},
    {EntryAction::CaptureKey, "Primary Fire: ", -40, &UserSettings::primaryFireKey},
    {EntryAction::CaptureKey, "Secondary Fire: ", 0, &UserSettings::secondaryFireKey},
    {EntryAction::ToggleWindow, "Windowed: ", 150},
}};

std::string entryValue(const EntryLayout& layout) {
    switch (layout.action) {
        case EntryAction::CaptureKey:
            return keyName(userSettings.*layout.key);
        case EntryAction::EditName:
            return userSettings.pilotName;
        case EntryAction::NextMode: {
            const DisplayMode* mode = offeredMode(userSettings.modeIndex);
            // A mode index that offeredMode cannot resolve shows a value-initialised DisplayMode.
            const DisplayMode shown = mode ? *mode : DisplayMode{};
            return intToText(shown.width) + "x" + intToText(shown.height);
        }
        case EntryAction::ToggleWindow:
            return userSettings.windowed != 0 ? "Yes" : "No";
    }
    // Reached only for values outside the four enumerators.
    return {};
}

class SettingsScreen {
public:
    void run() {
        slide(0.0f, 0.04f);
        // Runs after the slide, because the entries are placed from the x that the slide left in
        // ring_->x.
        createEntries();
        // Entries fade up to 0.8, the alpha at which the interactive frames draw them.
        for (float alpha = 0.0f; alpha <= 0.8f; alpha += 0.02f) fadeFrame(alpha);
        for (bool leaving = false; !leaving;) {
            pollFrameInput();
            listFrame([this](int slot) { drawWithHover(slot); });
            if (MouseHit(1)) leaving = handleClick();
            checkInstaQuit();
        }
        // Saved before the fade-out, whatever was changed.
        savePrefs();
        for (float alpha = 0.8f; alpha >= 0.0f; alpha -= 0.04f) fadeFrame(alpha);
        slide(1.0f, -0.04f);
        // changed_ is set only by the mode and window entries; key and name edits do not reopen
        // the display.
        if (changed_) openGameDisplay();
    }

private:
    // The ring grows from nothing while it moves right, or the reverse.
    void slide(float from, float step) {
        for (float extent = from; extent >= 0.0f && extent <= 1.0f; extent += step) {
            pollFrameInput();
            drawMenu(1.0f);
            // Extent 0 puts the centre at x 190 and extent 1 at x 440, while the radius grows with
            // the extent.
            ring_->x = truncToInt(190 + 250.0 * extent);
            ring_->Draw(extent);
            // The "Settings" button is drawn on top at full alpha.
            guiTexts[settingsButton]->Draw(0, 0, 0, 1.0f);
            flipDisplay();
        }
    }

    void createEntries() {
        for (size_t slot = 0; slot < entries_.size(); ++slot) {
            // Each entry starts 80 pixels left of the ring's centre; refreshEntry fills its text.
            entries_[slot] = guiText::Create(ring_->x - 80, ring_->y + entryLayouts[slot].offsetY, "");
            refreshEntry(slot);
        }
    }

    void refreshEntry(size_t slot) {
        entries_[slot]->text = entryLayouts[slot].label + entryValue(entryLayouts[slot]);
    }

    // The menu, the ring with the "Settings" button kept dark, the entries and the line
    // left of the key bindings, drawn in the colour and alpha the last entry left.
    void listFrame(const std::function<void(int slot)>& drawEntry) {
        drawMenu(1.0f);
        ring_->Draw(1.0f);
        guiTexts[settingsButton]->Draw(0, 0, 0, 1.0f);
        SetImageFont(frontEndFont24);
        for (int slot = 0; slot < int(entries_.size()); ++slot) drawEntry(slot);
        const auto lineX = static_cast<float>(ring_->x - 100);
        DrawLine(lineX, static_cast<float>(ring_->y - 150), lineX, static_cast<float>(ring_->y + 150));
        // The frame ends with the 36-pixel font selected, so handleClick's hit tests measure in
        // it.
        SetImageFont(frontEndFont36);
        flipDisplay();
    }

    void fadeFrame(float alpha) {
        pollFrameInput();
        listFrame([this, alpha](int slot) { entries_[size_t(slot)]->Draw(0, 0, 0, alpha); });
    }

    void drawWithHover(int slot) {
        const guiText& entry = *entries_[size_t(slot)];
        entry.Draw(0, 0, 0, 0.8f);
        // The entry under the pointer is drawn a second time at full alpha.
        if (entry.Contains(MouseX(), MouseY())) entry.Draw(0, 0, 0, 1.0f);
    }

    bool outsideRing() const {
        const int64_t dx = int64_t{MouseX()} - ring_->x;
        const int64_t dy = int64_t{MouseY()} - ring_->y;
        // Squared distances in 64 bits; a point exactly on the circle counts as inside.
        return dx * dx + dy * dy > int64_t{ring_->radius} * ring_->radius;
    }

    // Whether the click leaves the screen. Otherwise the first entry under the pointer,
    // measured in the font the frame ended with, takes the click, once.
    bool handleClick() {
        if (outsideRing()) return true;
        for (size_t slot = 0; slot < entries_.size(); ++slot) {
            if (!entries_[slot]->Contains(MouseX(), MouseY())) continue;
            act(slot);
            // Only one entry acts per click, even where boxes overlap.
            break;
        }
        return false;
    }

    void act(size_t slot) {
        const EntryLayout& layout = entryLayouts[slot];
        switch (layout.action) {
            case EntryAction::CaptureKey:
                // Blocks until a key is hit and stores its code.
                userSettings.*layout.key = waitForKey();
                break;
            case EntryAction::EditName:
                editPilotName(slot);
                break;
            case EntryAction::NextMode:
                // Steps up by one, wrapping to 0 from graphicsModeCount or above.
                userSettings.modeIndex =
                    userSettings.modeIndex >= graphicsModeCount ? 0 : userSettings.modeIndex + 1;
                changed_ = true;
                break;
            case EntryAction::ToggleWindow:
                userSettings.windowed = userSettings.windowed == 0 ? 1 : 0;
                changed_ = true;
                break;
        }
        // Every action refreshes its entry, so the new value shows on the next frame.
        refreshEntry(slot);
    }

    // Runs its own frames until Enter or a click, which acts on nothing else.
    void editPilotName(size_t slot) {
        guiText& entry = *entries_[slot];
        startPilotNameEntry();
        for (bool done = false; !done;) {
            pollFrameInput();
            typePilotNameKeys(userSettings.pilotName);
            // The cursor is shown all the time here, without blinking.
            entry.text = entryLayouts[slot].label + userSettings.pilotName + "_";
            listFrame([this, slot](int drawn) {
                entries_[size_t(drawn)]->Draw(0, 0, 0, 0.8f);
                // The entry being edited is drawn again at full alpha over its 0.8 copy.
                if (size_t(drawn) == slot) entries_[slot]->Draw(0, 0, 0, 1.0f);
            });
            done = nameEntryConfirmed();
        }
    }

    // Centre (190, 455), radius 250, with the circling dot.
    std::shared_ptr<Ring> ring_ = Ring::Create(190, 455, 250, 1);
    std::array<std::shared_ptr<guiText>, entryLayouts.size()> entries_;
    bool changed_ = false;
};

}  // namespace

void showSettings() { SettingsScreen().run(); }

int waitForKey() {
    // Clears every pending hit first, so only a key pressed after the call is returned.
    for (int keyCode = firstKeyCode; keyCode <= lastKeyCode; ++keyCode) KeyHit(keyCode);
    for (;;) {
        pollFrameInput();
        int hit = 0;
        for (int keyCode = firstKeyCode; keyCode <= lastKeyCode; ++keyCode)
            if (KeyHit(keyCode)) hit = keyCode;
        if (hit != 0) return hit;
        // Nothing is drawn while it waits; the pause only spares the processor.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
