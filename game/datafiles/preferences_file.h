#pragma once

// The preferences file (`prefsPath`): the six key codes, the window flag and the mode
// index as 32-bit little-endian integers, then the pilot name as a CR LF line. Both
// operations print what they moved and refresh the key names.

// Fills `userSettings` from the file, creating it from the settings in memory first when
// it is missing. Values are taken as stored; the bytes past a short file's end read 0.
// A name line longer than any name the game lets one type is cut, and the file is read
// no further.
void loadPrefs();
// Writes the whole file anew. When the new bytes cannot be written or renamed over the
// old file, the old file stays; when only the folder's sync fails, the new file is
// already in place. Either failure is a line on stderr naming the file, and the
// "saved:" lines are not printed.
void savePrefs();
