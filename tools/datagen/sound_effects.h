#pragma once

#include <string>

// "OGG Sound FX": every weapon, impact, explosion and radio sound, synthesised.
void makeSoundEffects(const std::string& folder);
