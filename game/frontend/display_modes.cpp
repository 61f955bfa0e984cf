/*
 * Builds the table of modes the settings screen offers from the system's list, checks the stored
 * mode index against it and opens the game's display. offerDisplayModes has to run first:
 * offeredMode, defaultModeIndex, repairModeIndex and openGameDisplay all read `graphicsModes` up
 * to `graphicsModeCount`. The last two also read `userSettings`, and repairModeIndex rewrites its
 * mode index.
 */
#include "game/frontend/display_modes.h"

#include "assets/print_line.h"
#include "game/datafiles/user_settings.h"
#include "game/program_tables.h"
#include "platform/number_text.h"
#include "platform/program.h"

int32_t graphicsModeCount = 0;

namespace {

constexpr int narrowestOffered = 1024;
constexpr int widestOffered = 1600;
constexpr int fallbackWidth = 1024;
constexpr int fallbackHeight = 768;

// Keeps the first offered slot of the mode's width at no greater depth and empties the
// others; whether any was found.
bool keepFirstSlotOfWidth(const DisplayMode& mode) {
    bool found = false;
    // Slot 0 is scanned too, so the system's first mode, already placed there, never takes a
    // second slot.
    for (int32_t slot = 0; slot <= graphicsModeCount; ++slot) {
        std::shared_ptr<DisplayMode>& offered = graphicsModes[size_t(slot)];
        if (!offered || offered->width != mode.width || offered->depth > mode.depth) continue;
        // Later matches are emptied: with 1280 at depth 16 in slot 1 and a later 1280 at depth 8
        // in slot 2, a following 1280 at depth 32 matches both and slot 2 is emptied.
        if (found) offered.reset();
        found = true;
    }
    return found;
}

int32_t highestSlotWhere(bool (*test)(const DisplayMode&), int32_t fallback) {
    // Counting down makes the highest matching slot win; empty slots give null and are passed
    // over.
    for (int32_t slot = graphicsModeCount; slot >= 0; --slot)
        if (const DisplayMode* mode = offeredMode(slot); mode && test(*mode)) return slot;
    return fallback;
}

std::string sizeText(int width, int height) { return intToText(width) + "x" + intToText(height); }

}  // namespace

void offerDisplayModes(const std::vector<DisplayMode>& systemModes) {
    graphicsModes.fill(nullptr);
    graphicsModeCount = 0;
    if (!systemModes.empty()) graphicsModes[0] = std::make_shared<DisplayMode>(systemModes.front());
    for (const DisplayMode& mode : systemModes) {
        const bool offerable = mode.width >= narrowestOffered && mode.width <= widestOffered;
        // A width already offered takes no slot; any other mode needs a width in range and a free
        // slot, so the last usable index is graphicsModeSlots - 1.
        if (keepFirstSlotOfWidth(mode) || !offerable || graphicsModeCount + 1 >= graphicsModeSlots) continue;
        graphicsModes[size_t(++graphicsModeCount)] = std::make_shared<DisplayMode>(mode);
    }
}

void printOfferedModes() {
    for (int32_t slot = 0; slot <= graphicsModeCount; ++slot)
        if (const DisplayMode* mode = offeredMode(slot))
            printLine(intToText(mode->width) + "," + intToText(mode->height) + "," + intToText(mode->depth) +
                      "," + intToText(mode->hertz));
}

const DisplayMode* offeredMode(int32_t index) {
    if (index < 0 || index >= graphicsModeSlots) return nullptr;
    return graphicsModes[size_t(index)].get();
}

int32_t defaultModeIndex(int32_t fallback) {
    return highestSlotWhere([](const DisplayMode& mode) { return mode.width == 1024 || mode.height == 768; },
                            fallback);
}

void repairModeIndex() {
    if (offeredMode(userSettings.modeIndex)) return;
    printLine("fixing resolution (mode turned up null)");
    // Slot 0 holds the system's first mode whatever its width, so it is the fallback when no
    // offered mode is 1024 wide.
    userSettings.modeIndex = highestSlotWhere([](const DisplayMode& mode) { return mode.width == 1024; }, 0);
}

void openGameDisplay() {
    const bool windowed = userSettings.windowed == 1;
    printLine(windowed ? "Going to windowed, I hope" : "Going fullscreen, I hope");
    const DisplayMode* mode = offeredMode(userSettings.modeIndex);
    DisplayMode wanted = mode ? *mode : DisplayMode{};
    if (windowed) wanted.depth = 0;
    if (wanted.width <= 0 || wanted.height <= 0) {
        printLine("display mode " + sizeText(wanted.width, wanted.height) + " cannot be opened, using a " +
                  sizeText(fallbackWidth, fallbackHeight) + " window");
        wanted = {fallbackWidth, fallbackHeight, 0, 60};
    }
    if (openDisplay(wanted.width, wanted.height, wanted.depth, 60)) return;
    // Only a full-screen request gets a second try; a failed window goes straight to fatalError.
    if (wanted.depth != 0) {
        printLine("full screen " + sizeText(wanted.width, wanted.height) + " unavailable, using a window");
        if (openDisplay(wanted.width, wanted.height, 0, 60)) return;
    }
    fatalError("Could not open a " + sizeText(wanted.width, wanted.height) + " window");
}
