#pragma once

#include <string>

// The Data folder the build made.
const std::string& builtDataFolder();
