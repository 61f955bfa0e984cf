#pragma once

// The scores file (`scoresPath`): the best result of each mission of "Data/Levels" in
// listing order, one 32-bit little-endian integer each. Nothing in the file names the
// missions; both operations take the count from the folder as it is now, capped at the
// 1000 entries of `bestScores`.

// Fills `bestScores` from the file, creating it from the table in memory first when it is
// missing. A mission past the file's end reads 0; values past the last mission are ignored.
void loadScores();
// Writes one value per mission, the whole file anew. When the new bytes cannot be
// written or renamed over the old file, the old file stays; when only the folder's sync
// fails, the new file is already in place. Either failure is a line on stderr naming
// the file, and the "Saved" lines are not printed.
void saveScores();
