#pragma once

#include <string>

// Replaces "%N" with the pilot name and "%KEY-FIRE1" and "%KEY-FIRE2" with the names of
// the two fire keys, as the player's settings hold them now. Each occurrence is replaced
// once and the inserted text is not searched again, so a name holding "%N" stays as it is.
void expandTextMacros(std::string& text);
