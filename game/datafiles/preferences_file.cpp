/*
 * Moves the player's settings between `userSettings` and the preferences file: eight integers,
 * then the pilot name line. Loading and saving both walk the same reference list from
 * storedIntegers, so the field order is defined in one place. Both print the values through
 * printSettings and finish with refreshKeyNames, so the key name strings follow the codes.
 */
#include "game/datafiles/preferences_file.h"

#include <array>
#include <functional>

#include "assets/print_line.h"
#include "game/datafiles/data_file.h"
#include "game/datafiles/user_settings.h"
#include "game/program_tables.h"
#include "platform/file_system.h"
#include "platform/number_text.h"

namespace {

// The eight integers, the name and its CR LF.
constexpr size_t largestPrefsFile = 8 * 4 + longestPilotName + 2;

// The eight integers in file order.
std::array<std::reference_wrapper<int32_t>, 8> storedIntegers() {
    // This order is the file layout: reordering it would swap the values in every existing file.
    return {userSettings.leftKey,       userSettings.rightKey,       userSettings.accelerateKey,
            userSettings.decelerateKey, userSettings.primaryFireKey, userSettings.secondaryFireKey,
            userSettings.windowed,      userSettings.modeIndex};
}

void printSettings(const char* heading) {
    printLine(heading);
    for (const int32_t value : storedIntegers()) printLine(intToText(value));
    printLine(userSettings.pilotName);
}

}  // namespace

void loadPrefs() {
    // savePrefs is handed over so that a missing file is first written from the settings already
    // in memory.
    std::optional<ReadStream> stream = openDataFile(prefsPath, largestPrefsFile, "creating prefs file", savePrefs);
    if (stream) {
        for (int32_t& value : storedIntegers()) value = stream->readInt();
        userSettings.pilotName = stream->readLine().substr(0, longestPilotName);
        printSettings("loaded:");
    }
    // Runs even when no stream came back, so the names still match whatever codes are in memory.
    refreshKeyNames();
}

void savePrefs() {
    WriteBuffer out;
    for (const int32_t value : storedIntegers()) out.writeInt(value);
    out.writeLine(userSettings.pilotName);
    if (saveFileAtomically(prefsPath, out.bytes())) printSettings("saved:");
    refreshKeyNames();
}
