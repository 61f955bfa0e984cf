/*
 * Moves `bestScores` to and from the scores file, one integer per mission. The mission count is
 * taken from the level folder on every load and save. A load reads only that many values and a
 * save writes only that many, so after levels are removed the next save writes a shorter file.
 */
#include "game/datafiles/scores_file.h"

#include <algorithm>

#include "assets/print_line.h"
#include "game/datafiles/data_file.h"
#include "game/datafiles/level_listing.h"
#include "game/program_tables.h"
#include "platform/file_system.h"
#include "platform/number_text.h"

namespace {

// The missions that have a score entry: every listed level file, up to the table's size.
size_t scoredMissionCount() { return std::min(listLevelNames("Data/Levels").size(), bestScores.size()); }

void printScore(const char* verb, size_t index) {
    printLine(std::string(verb) + " " + intToText(int64_t(index)) + ": " + intToText(bestScores[index]));
}

}  // namespace

void loadScores() {
    std::optional<ReadStream> stream =
        openDataFile(scoresPath, 4 * bestScores.size(), "creating scores file", saveScores);
    if (!stream) return;
    const size_t count = scoredMissionCount();
    for (size_t i = 0; i < count; ++i) {
        bestScores[i] = stream->readInt();
        // One line per mission: mission 0 with a best of 75 prints "Loaded 0: 75".
        printScore("Loaded", i);
    }
}

void saveScores() {
    const size_t count = scoredMissionCount();
    WriteBuffer out;
    for (size_t i = 0; i < count; ++i) out.writeInt(bestScores[i]);
    // On a failed write the function returns before printing anything.
    if (!saveFileAtomically(scoresPath, out.bytes())) return;
    for (size_t i = 0; i < count; ++i) printScore("Saved", i);
}
