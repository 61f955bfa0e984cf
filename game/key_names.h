#pragma once

#include <array>
#include <string>

// The display name of every key code; codes the game does not name stay "".
constexpr int keyNameCount = 300;
extern std::array<std::string, keyNameCount> keyNames;

// Empties the table and fills it from the built-in list, later names of a code
// replacing earlier ones.
void fillKeyNames();

// The name of a code, "" for a code outside the table (values read from data files
// are not trusted as indexes).
const std::string& keyName(int keyCode);
