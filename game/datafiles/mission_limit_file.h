#pragma once

#include <cstdint>

// The progress file (`missionLimitPath`): one 32-bit little-endian integer, the index of
// the highest mission the mission list opens. Nothing is printed except when the file
// is created.

// The stored value as it is (the mission list keeps it within its missions). A missing
// file is first created holding 1; a file that cannot be read gives 1 as well.
int32_t loadMissionLimit();
// Writes the whole file anew. When the new bytes cannot be written or renamed over the
// old file, the old file stays; when only the folder's sync fails, the new file is
// already in place. Either failure is a line on stderr naming the file.
void saveMissionLimit(int32_t limit);
