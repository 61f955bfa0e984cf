#pragma once

#include <string_view>

// True when the name can stand as one file name on every system the game's files
// travel to: not "." or "..", no folder separators, control characters or
// < > : " | ? *, no trailing dot or blank, and no reserved device name (CON, PRN, AUX,
// NUL, COM1-9, LPT1-9, in any case, with or without an extension). Such a name can
// never reach outside the folder it is joined to.
bool isPortableFileName(std::string_view name);
