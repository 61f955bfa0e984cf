#pragma once

#include <string>

// "PNG PFX Graphics": particle sprites in white and grey, so that the colours of the
// particle definitions tint them.
void drawEffectArt(const std::string& folder);
