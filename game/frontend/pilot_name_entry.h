#pragma once

#include <string>

class FrontEndFonts;

// Starts a name entry clean: keys typed before it showed are not part of the name.
void startPilotNameEntry();

// The pilot-name keys of one frame, in the current font, taken in the order typed since
// the last frame, each press once: a letter or space is appended, a letter in the case the
// press gave it (Shift gives capitals), while the name is not wider than "Quendarrowmalith"
// and shorter than `longestPilotName`; a Backspace removes the last character, one a
// press, auto-repeat included; other characters are dropped. The name can thus pass the
// sample's width by one character at most.
void typePilotNameKeys(std::string& name);

// Whether the frame's input ends a name entry: a hit of Enter or of the left mouse
// button. Both hits are used up.
bool nameEntryConfirmed();

// The first-run entry: a black screen asking "Pilot Name:" with the name and a blinking
// cursor in the middle, in the 48- and 40-pixel fonts of `fonts`, until Enter or a click
// accepts the name (the empty one too); then the preferences are saved.
void runPilotNameEntry(const FrontEndFonts& fonts);
