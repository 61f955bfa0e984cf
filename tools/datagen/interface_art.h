#pragma once

#include <string>

// "PNG UI Graphics": the loading backdrop, the title banner, the result banners, the
// radar disc and the list arrow.
void drawInterfaceArt(const std::string& folder);
