#pragma once

#include <cstddef>
#include <string>

// The most an expanded text holds: far more than a text box shows, and a bound on what a
// text of macros can make of a long pilot name.
constexpr size_t longestExpandedText = size_t{64} << 10;

// Replaces "%N" with the pilot name and "%KEY-FIRE1" and "%KEY-FIRE2" with the names of
// the two fire keys, as the player's settings hold them now: three passes over the whole
// text, in that order. A pass does not search again the text it inserts, so a name
// holding "%N" stays as it is; a later pass does, so a pilot name holding "%KEY-FIRE1"
// shows the first fire key's name there.
// A text that would grow past `longestExpandedText` is cut there; false then.
// A caller may ask for a shorter cut, at `longest`.
bool expandTextMacros(std::string& text, size_t longest = longestExpandedText);
