#include "game/datafiles/mission_limit_file.h"

#include "game/datafiles/data_file.h"
#include "game/program_tables.h"
#include "platform/file_system.h"

namespace {

// What a new progress file holds: the first two missions are open.
constexpr int32_t firstMissionLimit = 1;
// The one integer.
constexpr size_t progressFileSize = 4;

}  // namespace

int32_t loadMissionLimit() {
    std::optional<ReadStream> stream = openDataFile(missionLimitPath, progressFileSize, "creating mission limit file (1)",
                                                    [] { saveMissionLimit(firstMissionLimit); });
    return stream ? stream->readInt() : firstMissionLimit;
}

void saveMissionLimit(int32_t limit) {
    WriteBuffer out;
    out.writeInt(limit);
    saveFileAtomically(missionLimitPath, out.bytes());
}
