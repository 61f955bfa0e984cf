/*
 * Checks which names isPortableFileName accepts and which it refuses.
 */
#include "assets/portable_file_name.h"

#include <gtest/gtest.h>

namespace {

TEST(PortableFileName, AcceptsOrdinaryEffectNames) {
    // Device words only count as the whole name, so CONSOLE, COM10, LPT0 and nul_smoke pass, as do
    // a high byte and the empty string.
    for (const char* name : {"smoke", "gatling_laser_fire", "a.b", "Flak Burst 2", "CONSOLE", "COM10", "LPT0",
                             "nul_smoke", "caf\xe9", ""})
        EXPECT_TRUE(isPortableFileName(name)) << name;
}

TEST(PortableFileName, RefusesNamesThatLeaveTheFolderOrNameADevice) {
    // These are refused: separators and dot entries, reserved characters, control bytes, a
    // trailing dot or space, and device names in any case, even with an extension.
    for (const char* name :
         {"../escape", "..",    ".",      "a/b",     "a\\b",    "/etc/passwd", "< Particle Name >",
          "a:b",       "what?", "star*",  "pipe|",   "quote\"", "tab\there",   "line\nbreak",
          "del\x7f",   "dot.",  "blank ", "CON",     "con",     "Nul.txt",     "AUX .x",
          "PRN",       "COM1",  "lpt9",   "COM1.old"})
        EXPECT_FALSE(isPortableFileName(name)) << name;
}

}  // namespace
