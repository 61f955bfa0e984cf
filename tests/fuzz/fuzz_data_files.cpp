// The same bytes as each of the three data files (preferences, progress, scores), in a
// program folder of the harness's own that lists three missions.

#include <filesystem>

#include "fuzz/fuzz_support.h"
#include "game/datafiles/mission_limit_file.h"
#include "game/datafiles/preferences_file.h"
#include "game/datafiles/scores_file.h"
#include "game/key_names.h"
#include "game/program_tables.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const TempFolder& folder = scratchFolder();
    for (const char* level : {"1.lvl", "2.lvl", "3.lvl"}) folder.write(std::string("Data/Levels/") + level, "");
    std::filesystem::current_path(folder.path());
    makeProgramTables(folder.path());
    fillKeyNames();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes = bytesOf(data, size);
    untilProgramEnd([&] {
        for (const std::string* path : {&prefsPath, &missionLimitPath, &scoresPath}) scratchFolder().write(*path, bytes);
        loadPrefs();
        loadMissionLimit();
        loadScores();
    });
    return 0;
}
