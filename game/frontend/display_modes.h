#pragma once

#include <cstdint>
#include <vector>

#include "platform/display.h"

// The display modes the settings screen offers, in `graphicsModes` (slots 0 to
// `graphicsModeCount`; a slot may be empty), and opening the game's display in the
// chosen one.

// The index of the last used slot of `graphicsModes`.
extern int32_t graphicsModeCount;

// Slot 0 takes the system's first mode whatever its size; after it, one mode per width
// from 1024 to 1600 pixels, the one of the lowest depth seen first. A later mode of a
// width already offered at no greater depth empties every offered slot of that width
// but the first; emptied slots keep their index.
void offerDisplayModes(const std::vector<DisplayMode>& systemModes);
// One line per offered mode, "width,height,depth,hertz".
void printOfferedModes();
// The mode of a slot; null for an empty slot and for an index outside the table (a
// preferences file can hold any number).
const DisplayMode* offeredMode(int32_t index);
// The highest offered slot whose mode is 1024 wide or 768 high; `fallback` when none is.
int32_t defaultModeIndex(int32_t fallback);
// An index that names no offered mode moves to the highest slot of width 1024, or to
// 0 when there is none, with a printed line.
void repairModeIndex();

// Opens the display in the mode of `userSettings.modeIndex` at 60 Hz after the line
// "Going to windowed, I hope" or "Going fullscreen, I hope": in a window when
// `userSettings.windowed` is 1, else full screen. A mode of no size opens a 1024 x 768
// window instead and a full screen that cannot be had falls back to a window, each
// with a printed line.
void openGameDisplay();
