/*
 * Command-line entry that takes the game's data folder and creates the seven output subfolders. It
 * then fills each subfolder in turn with generated images, sound effects and music. A wrong
 * argument count returns 2; write failures reported through failWriting end the process with
 * status 1.
 */
#include <iostream>
#include <string>

#include "effect_art.h"
#include "interface_art.h"
#include "music.h"
#include "output_file.h"
#include "scenery_art.h"
#include "ship_designs.h"
#include "sound_effects.h"
#include "weapon_art.h"

namespace {

// Each hull design gives two PNGs named after design.name: the hull itself and, with an "_engine"
// suffix, its engine glow.
void drawShips(const std::string& folder) {
    for (const HullDesign& design : shipDesigns()) {
        writePng(folder + "/" + design.name + ".png", paintHull(design));
        writePng(folder + "/" + design.name + "_engine.png", paintEngineGlow(design));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: datagen <Data folder>\n";
        return 2;
    }
    const std::string data = argv[1];
    const std::string folders[] = {"PNG UI Graphics",  "PNG PFX Graphics",  "PNG SHIP Graphics",
                                   "PNG AMB Graphics", "PNG WEAP Graphics", "OGG Sound FX",
                                   "OGG Music"};
    // The folders must exist before the writers run, because writePng opens its file with fopen,
    // which does not create directories.
    for (const std::string& folder : folders) makeFolder(data + "/" + folder);
    drawInterfaceArt(data + "/PNG UI Graphics");
    drawEffectArt(data + "/PNG PFX Graphics");
    drawShips(data + "/PNG SHIP Graphics");
    drawSceneryArt(data + "/PNG AMB Graphics");
    drawWeaponArt(data + "/PNG WEAP Graphics");
    makeSoundEffects(data + "/OGG Sound FX");
    makeMusic(data + "/OGG Music");
    return 0;
}
