#pragma once

#include <string>

// The pilot-name keys of one frame, in the current font: each letter key hit (A to Z)
// and Space append their character while the name is not wider than "Quendarrowmalith",
// letters in upper case while either Shift is down; Backspace removes the last
// character. The name can thus pass the sample's width by one character at most.
void typePilotNameKeys(std::string& name);

// Whether the frame's input ends a name entry: a hit of Enter or of the left mouse
// button. Both hits are used up.
bool nameEntryConfirmed();

// The first-run entry: a black screen asking "Pilot Name:" with the name and a blinking
// cursor in the middle, until Enter or a click accepts the name (the empty one too);
// then the preferences are saved.
void runPilotNameEntry();
