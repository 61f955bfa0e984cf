#pragma once

#include <string>

// "OGG Music": the menu theme "Duty Calls" and the mission tracks that levels switch to.
void makeMusic(const std::string& folder);
