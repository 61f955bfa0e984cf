#pragma once

#include <string>

// "PNG WEAP Graphics": the turning radar dish and the rocket sprite, both facing +x.
void drawWeaponArt(const std::string& folder);
