// The built Data folder against every name the code looks up and every name a content
// file uses, read with the game's own readers.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "assets/graphic_pile.h"
#include "assets/pfx_info.h"
#include "assets/sound_pile.h"
#include "built_data.h"
#include "game/asset_piles.h"
#include "game/datafiles/level_listing.h"
#include "game/mission/level.h"
#include "game/weapons/mine_suicide.h"
#include "game/weapons/radar_dish.h"
#include "game/weapons/raking_laser.h"
#include "game/weapons/raking_laser_array.h"
#include "game/weapons/weapon.h"
#include "game/weapons/weapon_factory.h"
#include "game/world/ship.h"
#include "game/world/ship_info.h"
#include "game/world/world.h"
#include "platform/byte_stream.h"
#include "platform/file_system.h"
#include "platform/sound.h"
#include "support/program_end.h"
#include "support/program_state.h"
#include "support/temp_folder.h"

namespace {

// How many weapon names the weapon factory knows: every one of them is mounted on some type.
constexpr size_t factoryWeaponCount = 20;

// The weapon factory gives a plain Weapon for a name it does not know.
bool isPlainWeapon(const ShipWeapon& weapon) { return typeid(weapon) == typeid(Weapon); }

// A radar dish draws in the colour and alpha the weapon before it leaves; these leave odd ones.
bool isBeamOrMine(const ShipWeapon& weapon) {
    return dynamic_cast<const RakingLaser*>(&weapon) || dynamic_cast<const RakingLaserArray*>(&weapon) ||
           dynamic_cast<const MineSuicide*>(&weapon);
}

// A lookup through the game's own code, which ends the program when the name is missing.
::testing::AssertionResult resolves(const std::string& what, const std::function<void()>& lookup) {
    // The capture stays alive for the whole lookup, so the game ending the program inside it
    // reaches this function as a ProgramEnded exception. That exception's message is copied into
    // the failure text.
    ProgramEndCapture capture;
    try {
        lookup();
    } catch (const ProgramEnded& ended) {
        return ::testing::AssertionFailure() << what << " does not resolve (" << ended.what() << ")";
    }
    // The lookup's result is never checked. Success only means it returned without ending the
    // program.
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult hasImage(const GraphicPile& pile, const std::string& name) {
    // The lambda throws away what Get returns. The quotes around the name in the message make a
    // stray blank at either end visible.
    return resolves("image \"" + name + "\"", [&] { pile.Get(name); });
}

::testing::AssertionResult hasSound(const SoundPile& pile, const std::string& name) {
    return resolves("sound \"" + name + "\"", [&] { pile.Get(name); });
}

::testing::AssertionResult hasEffect(const std::string& name) {
    // Unlike the image and sound helpers, this goes through the static PfxInfo::Find, not a pile
    // passed in.
    return resolves("particle effect \"" + name + "\"", [&] { PfxInfo::Find(name); });
}

// Names compare exactly, so a stray blank or an empty line would never match.
::testing::AssertionResult cleanName(const std::string& name) {
    // Only the two ends are checked, so an inner blank, as in "Duty Calls", passes. The empty test
    // comes first, so front() and back() never run on an empty string.
    if (name.empty() || name.front() == ' ' || name.back() == ' ')
        return ::testing::AssertionFailure()
               << "the name \"" << name << "\" is empty or has a blank at an end";
    return ::testing::AssertionSuccess();
}

// The frame count is cast to double so the division keeps its fraction. A sound of exactly 3 ×
// mixerRate frames gives 3.0, which the under-3-second rule in SoundsTheCodePlays rejects.
double seconds(const SoundRef& sound) { return static_cast<double>(sound->frames()) / mixerRate; }

// SetUp runs before each test body, so every test here reads the piles and definitions of the
// built Data folder.
class Content : public ProgramStateTest {
protected:
    void SetUp() override { useBuiltAssets(); }
};

TEST_F(Content, InterfaceImagesTheGameDraws) {
    for (const char* name :
         {"loading", "radar_big", "ui_mission_failure", "ui_mission_success", "zelbar_banner3", "arrow"}) {
        // ASSERT rather than EXPECT, because the size checks below call Get, which ends the
        // program on a missing name instead of failing the test.
        ASSERT_TRUE(hasImage(*uiGraphics, name));
    }
    const ImageRef loading = uiGraphics->Get("loading");
    EXPECT_EQ(loading->width(), 400);
    EXPECT_EQ(loading->height(), 200);
    // EXPECT_NEAR gives a window: for radar_big any width from 160 to 192 passes. Only the loading
    // image must be an exact size.
    EXPECT_NEAR(uiGraphics->Get("radar_big")->width(), 176, 16);
    EXPECT_NEAR(uiGraphics->Get("zelbar_banner3")->width(), 400, 40);
    EXPECT_NEAR(uiGraphics->Get("zelbar_banner3")->height(), 100, 20);
    EXPECT_LE(uiGraphics->Get("arrow")->width(), 100);
    EXPECT_LE(uiGraphics->Get("arrow")->height(), 100);
}

TEST_F(Content, SceneryAndWeaponImagesTheGameDraws) {
    ASSERT_TRUE(hasImage(*environmentGraphics, "ocean"));
    ASSERT_TRUE(hasImage(*environmentGraphics, "cloud_1"));
    const Pixmap& cloud = environmentGraphics->Get("cloud_1")->pixmap();
    EXPECT_GE(cloud.width, 128);
    EXPECT_LE(cloud.width, 256);
    // pixels.front() is the top-left corner, and shifting right by 24 keeps the top byte, which
    // these tests treat as alpha.
    EXPECT_EQ(cloud.pixels.front() >> 24, 0u) << "a cloud fades out before its edges";
    EXPECT_TRUE(hasImage(*weaponGraphics, "radar"));
    EXPECT_TRUE(hasImage(*weaponGraphics, "flak_rocket"));
}

// High clouds are drawn up to twelve times their size over ships and shots: the image
// must be a thin veil, never an opaque sheet, and fade out well before every edge.
TEST_F(Content, TheCloudIsAThinVeil) {
    const Pixmap& cloud = environmentGraphics->Get("cloud_1")->pixmap();
    double sum = 0.0;
    uint32_t densest = 0;
    for (const uint32_t pixel : cloud.pixels) {
        sum += pixel >> 24;
        densest = std::max(densest, pixel >> 24);
    }
    // The mean alpha is scaled to 0..1 by dividing by the pixel count and by 255. If every pixel
    // had alpha 25, the mean would be about 0.098, just under the 0.1 limit.
    EXPECT_LE(sum / static_cast<double>(cloud.pixels.size()) / 255.0, 0.1) << "mean opacity";
    EXPECT_LE(densest, 150u) << "no part of a cloud is opaque";
    // The margin is a sixteenth of the width and is used for both axes. A 256-pixel-wide cloud
    // gets a 16-pixel border that must stay almost fully transparent.
    const int margin = cloud.width / 16;
    for (int y = 0; y < cloud.height; ++y) {
        for (int x = 0; x < cloud.width; ++x) {
            // This takes the pixel's distance to the nearest of the four edges. ASSERT stops at
            // the first failing pixel, so one bad border fails once rather than thousands of
            // times.
            const bool nearEdge = std::min({x, y, cloud.width - 1 - x, cloud.height - 1 - y}) < margin;
            if (nearEdge) {
                // The pixels are in row-major order. The row is cast to size_t before multiplying,
                // so the index is computed in the wider type.
                ASSERT_LE(cloud.pixels[size_t(y) * cloud.width + x] >> 24, 8u) << x << ", " << y;
            }
        }
    }
}

// The ocean is tiled: its opposite edges must meet without a seam.
TEST_F(Content, OceanTileIsSeamless) {
    const Pixmap& ocean = environmentGraphics->Get("ocean")->pixmap();
    // Only the low three bytes are compared (shifts 0, 8 and 16), so alpha is ignored. For
    // 0x00102030 against 0x00152030 the largest step is 5.
    auto channelStep = [](uint32_t a, uint32_t b) {
        int largest = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            largest = std::max(largest, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
        }
        return largest;
    };
    auto at = [&](int x, int y) { return ocean.pixels[static_cast<size_t>(y) * ocean.width + x]; };
    // `inside` is the largest step between two neighbouring middle columns. `across` is the
    // largest step where the tile wraps, from right to left and from bottom to top.
    int inside = 0, across = 0;
    for (int i = 0; i < ocean.height; ++i) {
        inside = std::max(inside, channelStep(at(ocean.width / 2, i), at(ocean.width / 2 + 1, i)));
        across = std::max(across, channelStep(at(ocean.width - 1, i), at(0, i)));
        // `i` counts rows. `i % ocean.width` keeps the column index in range when the tile is
        // taller than it is wide.
        across = std::max(across, channelStep(at(i % ocean.width, ocean.height - 1), at(i % ocean.width, 0)));
    }
    // A wrap may be at most 4 levels rougher than the roughest step inside the tile.
    EXPECT_LE(across, inside + 4) << "the step across the tile's edges is larger than within it";
}

TEST_F(Content, ImageAndSoundFoldersHoldOnlyFilesTheLoadersTake) {
    // Each folder is paired with the number of entries its pile loaded. A file the loader skipped
    // shows up as a count mismatch.
    const std::pair<const char*, int> folders[] = {
        {"PNG UI Graphics", uiGraphics->count()},
        {"PNG PFX Graphics", pfxGraphics->count()},
        {"PNG SHIP Graphics", shipGraphics->count()},
        {"PNG AMB Graphics", environmentGraphics->count()},
        {"PNG WEAP Graphics", weaponGraphics->count()},
        {"OGG Sound FX", soundEffects->count()},
        {"OGG Music", musicSounds->count()},
    };
    for (const auto& [folder, loaded] : folders) {
        const std::vector<std::string> entries = listFolder(builtDataFolder() + "/" + folder);
        EXPECT_EQ(static_cast<int>(entries.size()), loaded) << folder;
        // Folders whose names start with 'P' hold PNG images; all the others hold OGG sounds.
        const std::string extension = folder[0] == 'P' ? ".png" : ".ogg";
        for (const std::string& entry : entries) {
            // Requiring more than four characters rejects a name that is only the extension. The
            // compare then checks the last four characters.
            EXPECT_TRUE(entry.size() > 4 && entry.compare(entry.size() - 4, 4, extension) == 0) << entry;
            // Any name containing "._" is rejected, even though such a file may carry the right
            // extension.
            EXPECT_EQ(entry.find("._"), std::string::npos) << entry;
        }
    }
}

TEST_F(Content, SoundsTheCodePlays) {
    for (const char* name :
         {"radio_message", "impact_1", "gatling_laser", "super_gatling_laser", "sniper_laser", "laser_2",
          "rocket_launch", "RocketFire", "RocketExplode", "flak_explosion"}) {
        // ASSERT before Get, for the same reason as with images: a missing name would end the
        // program.
        ASSERT_TRUE(hasSound(*soundEffects, name));
        EXPECT_LT(seconds(soundEffects->Get(name)), 3.0) << name;
    }
    ASSERT_TRUE(hasSound(*musicSounds, "Duty Calls"));
    // Tracks are read by index, so music the code never names must also be at least 8 seconds
    // long.
    for (int i = 0; i < musicSounds->count(); ++i) {
        const double length = seconds(musicSounds->GetByIndex(i));
        EXPECT_GE(length, 8.0);
    }
}

TEST_F(Content, ParticleEffectsTheCodeBursts) {
    for (const char* name :
         {"gatling_laser_fire", "gatling_laser_hit", "laser_fire", "rocket_launch", "missile_trail",
          "white_smoke_puff", "firebomb", "shrapnel_explosion", "nothing"}) {
        EXPECT_TRUE(hasEffect(name));
    }
    const PfxInfoRef nothing = PfxInfo::Find("nothing");
    // "nothing" must burst zero particles and name itself as its burst effect, so bursting it
    // produces nothing and any chain of bursts stops there.
    EXPECT_FALSE(nothing->isCollection);
    EXPECT_EQ(nothing->burstCount, (IntRange{0, 0}));
    EXPECT_EQ(nothing->burstEffect, "nothing");
}

TEST_F(Content, EveryParticleDefinitionIsComplete) {
    // pfxInfos is an optional; it is asserted to hold a value before it is dereferenced below.
    ASSERT_TRUE(pfxInfos.has_value());
    std::set<std::string> names;
    for (const PfxInfoRef& info : *pfxInfos) {
        EXPECT_TRUE(cleanName(info->name));
        // insert reports false for a name already in the set, which catches a second definition of
        // the same name.
        EXPECT_TRUE(names.insert(info->name).second) << "two definitions named " << info->name;
        // A collection only needs members that resolve. `continue` skips the single-effect rules
        // below, which do not apply to it.
        if (info->isCollection) {
            EXPECT_FALSE(info->members.empty()) << info->name;
            for (const std::string& member : info->members) {
                EXPECT_TRUE(cleanName(member)) << "a member of " << info->name;
                EXPECT_TRUE(hasEffect(member)) << "a member of " << info->name;
            }
            continue;
        }
        EXPECT_GE(info->displayType, 1) << info->name;
        EXPECT_LE(info->displayType, 4) << info->name;
        // A blend of 0 means the definition had no blending line.
        EXPECT_NE(info->blend, 0) << info->name << " has no blending line";
        EXPECT_TRUE(hasEffect(info->burstEffect)) << "the burst effect of " << info->name;
        if (info->displayType == PfxInfo::graphicDisplay) {
            EXPECT_TRUE(hasImage(*pfxGraphics, info->graphicName)) << info->name;
            // The image is only filled in when the display type is already known, so a graphic
            // name read before the display type leaves it null.
            EXPECT_NE(info->image, nullptr)
                << info->name << ": the display type must come before the graphic name";
        }
        // Effects that can burst at least one particle must have both lifetime bounds positive,
        // whichever of the two is smaller.
        if (info->burstCount.max > 0) {
            EXPECT_GT(std::min(info->lifetime.min, info->lifetime.max), 0.0f)
                << info->name << " must live to be seen";
        }
    }
}

TEST_F(Content, NoCollectionContainsItself) {
    std::map<std::string, std::vector<std::string>> members;
    for (const PfxInfoRef& info : *pfxInfos) {
        // Only collections go into the map. Plain effects are the leaves of the search.
        if (info->isCollection) members[info->name] = info->members;
    }
    // Depth-first from each collection; meeting a name already on the path is a loop.
    std::function<bool(const std::string&, std::set<std::string>&)> loops = [&](const std::string& name,
                                                                                std::set<std::string>& path) {
        // A name that is not a collection ends this branch, since a plain effect cannot lead
        // anywhere.
        if (!members.contains(name)) return false;
        // If A contains B and B contains A, the path grows from {A} to {A, B}. Inserting A again
        // then fails, which reports the loop.
        if (!path.insert(name).second) return true;
        for (const std::string& member : members[name]) {
            if (loops(member, path)) return true;
        }
        // The name leaves the path on the way back. Otherwise a collection reached by two
        // different routes, without any loop, would be reported as one.
        path.erase(name);
        return false;
    };
    // Each collection is a starting point with an empty path of its own.
    for (const auto& [name, list] : members) {
        std::set<std::string> path;
        EXPECT_FALSE(loops(name, path)) << name << " contains itself";
    }
}

TEST_F(Content, EveryShipTypeResolves) {
    ASSERT_FALSE(shipInfos.empty());
    for (const auto& type : shipInfos) {
        SCOPED_TRACE(type->name);
        EXPECT_TRUE(cleanName(type->name));
        // ASSERT, because the hull image is fetched with Get on the next lines.
        ASSERT_TRUE(hasImage(*shipGraphics, type->graphic));
        if (type->hasEngineImage) {
            const ImageRef hull = shipGraphics->Get(type->graphic);
            // The engine image's name is the hull's graphic name with "_engine" appended.
            const ImageRef engine = shipGraphics->Get(type->graphic + "_engine");
            EXPECT_EQ(engine->width(), hull->width()) << "the engine glow shares its hull's canvas";
            EXPECT_EQ(engine->height(), hull->height());
        }
        // Pointers let the three effect names be checked in one loop without copying them.
        for (const std::string* effect :
             {&type->damageEffect, &type->heavyDamageEffect, &type->deathEffect}) {
            EXPECT_TRUE(cleanName(*effect));
            EXPECT_NE(*effect, "nothing") << "ships burst their effects without testing for \"nothing\"";
            EXPECT_TRUE(hasEffect(*effect));
        }
        EXPECT_TRUE(hasSound(*soundEffects, type->deathSound));
        // Each type gets a fresh world to arm its ship in.
        const auto world = World::Create();
        // The factory falls back to a plain Weapon for a name it does not know. An exact Weapon
        // type on either mount therefore means the type names a weapon the factory lacks.
        const auto ship = WeaponFactory::CreateArmedShip(0, 0, type, world.get());
        ASSERT_TRUE(ship->primaryWeapon && ship->secondaryWeapon);
        EXPECT_FALSE(isPlainWeapon(*ship->primaryWeapon)) << "no weapon is named " << type->primaryWeapon;
        EXPECT_FALSE(isPlainWeapon(*ship->secondaryWeapon)) << "no weapon is named " << type->secondaryWeapon;
        // This only rejects the pair of a radar dish as the secondary weapon with a beam or a mine
        // as the primary.
        EXPECT_FALSE(dynamic_cast<const RadarDish*>(ship->secondaryWeapon) &&
                     isBeamOrMine(*ship->primaryWeapon))
            << "a radar dish mounted after a beam or a mine";
        EXPECT_GE(type->mass, 1);
        EXPECT_LT(type->minSpeed, type->maxSpeed);
        EXPECT_GT(type->radius, 0);
        // The health thresholds must fall strictly from full health to damaged to heavily damaged.
        EXPECT_GT(type->maxHealth, type->damageThreshold);
        EXPECT_GT(type->damageThreshold, type->heavyDamageThreshold);
        EXPECT_GE(type->faction, 1);
        EXPECT_LE(type->faction, 3);
    }
}

TEST_F(Content, ShipTypesCoverWhatTheGameNeeds) {
    std::set<std::string> mounted;
    std::set<int> drawnFactions;
    int selectable = 0;
    for (const auto& type : shipInfos) {
        mounted.insert(type->primaryWeapon);
        mounted.insert(type->secondaryWeapon);
        // Only types with a positive random weight count toward the factions that random missions
        // draw from.
        if (type->randomWeight > 0) drawnFactions.insert(type->faction);
        if (type->playerSelectable == 1) ++selectable;
    }
    // Each of them is a name the factory knows (checked per type above).
    EXPECT_EQ(mounted.size(), factoryWeaponCount) << "every weapon is mounted on some ship type";
    EXPECT_EQ(drawnFactions, (std::set<int>{1, 2, 3})) << "random missions draw from every faction";
    EXPECT_GE(selectable, 5);
}

TEST_F(Content, TheFreighterIsTheSlowestShip) {
    const auto freighter = shipinfo::Find("Freighter");
    ASSERT_NE(freighter, nullptr);
    // The freighter is never drawn at random, is never offered to the player, and carries no
    // suicide mine.
    EXPECT_EQ(freighter->randomWeight, 0);
    EXPECT_NE(freighter->playerSelectable, 1);
    EXPECT_NE(freighter->primaryWeapon, "Mine Suicide");
    EXPECT_NE(freighter->secondaryWeapon, "Mine Suicide");
    for (const auto& type : shipInfos) {
        // Types are compared by pointer, so the freighter skips itself.
        if (type != freighter) {
            EXPECT_LT(freighter->maxSpeed, type->maxSpeed) << type->name;
        }
    }
}

// An escort holds formation only once it matches its freighter's speed, and no ship can
// fly slower than its type's minimum: every type must be able to slow to the convoy's pace.
TEST_F(Content, EveryShipCanSlowToTheConvoysPace) {
    const auto freighter = shipinfo::Find("Freighter");
    ASSERT_NE(freighter, nullptr);
    for (const auto& type : shipInfos) {
        // Each type's minimum speed may not exceed the freighter's top speed. Any type that did
        // could never match the convoy's pace.
        EXPECT_LE(type->minSpeed, freighter->maxSpeed) << type->name;
    }
}

// Every level file, read with the game's own reader.
std::map<std::string, std::shared_ptr<Level>> readLevels() {
    std::map<std::string, std::shared_ptr<Level>> levels;
    const std::string folder = builtDataFolder() + "/Levels";
    std::vector<std::string> paths = listLevelFiles(folder);
    // Random.lvl is added by its path. The map keys below are file names without their folder.
    paths.push_back(folder + "/Random.lvl");
    for (const std::string& path : paths) {
        std::optional<ReadStream> stream = ReadStream::open(path);
        // A file that fails to open is left out of the map. The tests below then fail when they
        // look up the level they need.
        if (stream) levels[stripDir(path)] = Level::Load(*stream, path);
    }
    return levels;
}

std::vector<const ShipEntry*> everyShipEntry(const Level& level) {
    std::vector<const ShipEntry*> entries;
    // Ships come from the five fixed lists of a level plus every spawn action in its events. The
    // pointers stay valid only while the level lives.
    for (const auto* list : {&level.escortShips, &level.convoyShips, &level.mustSurviveShips,
                             &level.startShips, &level.endShips}) {
        for (const ShipEntry& entry : *list) entries.push_back(&entry);
    }
    for (const LevelEvent& event : level.events) {
        for (const LevelAction& action : event.actions) {
            // get_if returns null for any action that is not a spawn.
            if (const auto* spawn = std::get_if<SpawnAction>(&action)) {
                for (const ShipEntry& entry : spawn->ships) entries.push_back(&entry);
            }
        }
    }
    return entries;
}

template <typename Action>
std::vector<const Action*> actionsOf(const Level& level) {
    std::vector<const Action*> found;
    for (const LevelEvent& event : level.events) {
        for (const LevelAction& action : event.actions) {
            if (const auto* wanted = std::get_if<Action>(&action)) found.push_back(wanted);
        }
    }
    return found;
}

TEST_F(Content, EveryNameALevelUsesResolves) {
    const auto levels = readLevels();
    // This checks that Random.lvl opened and was read, which readLevels does not guarantee.
    ASSERT_TRUE(levels.contains("Random.lvl"));
    for (const auto& [file, level] : levels) {
        SCOPED_TRACE(file);
        for (const ShipEntry* entry : everyShipEntry(*level)) {
            EXPECT_TRUE(cleanName(entry->shipType));
            EXPECT_NE(shipinfo::Find(entry->shipType), nullptr) << entry->shipType;
        }
        for (const MusicAction* music : actionsOf<MusicAction>(*level)) {
            EXPECT_TRUE(hasSound(*musicSounds, music->music));
        }
        // A spawn action with no ships is an error.
        for (const SpawnAction* spawn : actionsOf<SpawnAction>(*level)) EXPECT_FALSE(spawn->ships.empty());
        EXPECT_EQ(level->background, "Ocean");
        EXPECT_FALSE(level->description.empty());
        EXPECT_FALSE(level->winDescription.empty());
    }
}

// The strength a level sends against the convoy: the health of all its raiders.
int raiderHealth(const Level& level) {
    int total = 0;
    for (const SpawnAction* spawn : actionsOf<SpawnAction>(level)) {
        // Only spawns whose type is 1 are summed. For two entries of types with maxHealth 100 and
        // 250, the total is 350.
        if (spawn->type != 1) continue;
        for (const ShipEntry& entry : spawn->ships) total += shipinfo::Find(entry.shipType)->maxHealth;
    }
    return total;
}

TEST_F(Content, CampaignLevelsArePlayableAndTheFirstIsTheGentlest) {
    const std::vector<std::string> names = listLevelNames(builtDataFolder() + "/Levels");
    ASSERT_GE(names.size(), 6u);
    // The names must already be in byte order, because that order is taken as the campaign order.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << "byte order is campaign order";
    const auto levels = readLevels();
    int firstStrength = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // at() fails on a campaign name whose file readLevels could not open.
        const Level& level = *levels.at(name + ".lvl");
        ASSERT_NE(shipinfo::Find(level.playerShip), nullptr) << level.playerShip;
        ASSERT_FALSE(level.convoyShips.empty());
        ASSERT_FALSE(level.mustSurviveShips.empty());
        std::map<std::string, int> convoy;
        for (const ShipEntry& entry : level.convoyShips) {
            // Ships that sail are counted per type, and each ship that must survive takes one off
            // its type's count. With 2 Freighters sailing and 3 required to survive, the third
            // decrement reaches -1 and fails.
            ++convoy[entry.shipType];
            const auto type = shipinfo::Find(entry.shipType);
            EXPECT_NE(type->primaryWeapon, "Mine Suicide");
            EXPECT_NE(type->secondaryWeapon, "Mine Suicide");
        }
        for (const ShipEntry& entry : level.mustSurviveShips) {
            EXPECT_GE(--convoy[entry.shipType], 0) << "must survive more " << entry.shipType << " than sail";
        }
        EXPECT_GT(level.successSeconds, 0);
        EXPECT_EQ(level.colourGiven, 1);
        // The level's colour and every colour fade must keep each channel within 0..1.
        for (float part : {level.red, level.green, level.blue}) {
            EXPECT_GE(part, 0.0f);
            EXPECT_LE(part, 1.0f);
        }
        for (const BackgroundColourAction* fade : actionsOf<BackgroundColourAction>(level)) {
            for (float part : {fade->red, fade->green, fade->blue}) {
                EXPECT_GE(part, 0.0f);
                EXPECT_LE(part, 1.0f);
            }
        }
        EXPECT_FALSE(actionsOf<RadioAction>(level).empty());
        bool musicAtStart = false;
        for (const LevelEvent& event : level.events) {
            for (const LevelAction& action : event.actions) {
                // Only actions in an event at time 0 count as music that plays from the start.
                musicAtStart =
                    musicAtStart || (event.time == 0 && std::holds_alternative<MusicAction>(action));
            }
        }
        EXPECT_TRUE(musicAtStart) << "a mission starts in silence unless a level sets its music";
        // How hard a mission really is, the balance tool measures; the first one must at
        // least send the least against the convoy.
        const int strength = raiderHealth(level);
        // A strength of 0 means no reference yet, so the first level's raider health becomes the
        // reference. Each later level must send strictly more.
        if (firstStrength == 0)
            firstStrength = strength;
        else
            EXPECT_GT(strength, firstStrength) << "a later mission sends less than the first";
    }
}

TEST_F(Content, TheRandomMissionTemplate) {
    const auto levels = readLevels();
    const Level& level = *levels.at("Random.lvl");
    // The random template must last at least five minutes, have some cloud cover, and leave its
    // convoy, escort, must-survive and end lists empty.
    EXPECT_GE(level.successSeconds, 5 * 60);
    EXPECT_GT(level.groundCloudCover + level.airCloudCover, 0);
    EXPECT_TRUE(level.convoyShips.empty());
    EXPECT_TRUE(level.escortShips.empty());
    EXPECT_TRUE(level.mustSurviveShips.empty());
    EXPECT_TRUE(level.endShips.empty());
}

TEST_F(Content, LevelTextsUseTheMacros) {
    std::string campaign;
    // All campaign files are joined into one string, so each macro only has to appear once
    // somewhere in the campaign.
    for (const std::string& path : listLevelFiles(builtDataFolder() + "/Levels"))
        campaign += TempFolder::read(path);
    for (const char* macro : {"%N", "%KEY-FIRE1", "%KEY-FIRE2"}) {
        EXPECT_NE(campaign.find(macro), std::string::npos) << macro;
    }
}

TEST_F(Content, TextFilesEndEveryLineWithCrLf) {
    for (const char* folder : {"PFX Infos", "Ship Infos", "Levels"}) {
        for (const std::string& entry : listFolder(builtDataFolder() + "/" + folder)) {
            const std::string bytes = TempFolder::read(builtDataFolder() + "/" + folder + "/" + entry);
            // A file shorter than two bytes is asserted against first, so the substr below can
            // take the last two bytes.
            ASSERT_GE(bytes.size(), 2u) << entry;
            EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << entry;
            // The search starts four bytes from the end, so it only finds a blank line at the very
            // end of the file.
            EXPECT_EQ(bytes.find("\r\n\r\n", bytes.size() - 4), std::string::npos)
                << entry << " ends in a blank line";
            for (size_t i = 0; i < bytes.size(); ++i) {
                const bool lineEnd = bytes[i] == '\n';
                const bool carriageReturn = bytes[i] == '\r';
                if (lineEnd) {
                    // Every line feed must follow a carriage return, with no blank just before it.
                    // Every carriage return must be followed by a line feed, so both bare LF and
                    // bare CR are caught.
                    EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << entry << " at byte " << i;
                    EXPECT_FALSE(i >= 2 && bytes[i - 2] == ' ') << entry << ": a blank before the line end";
                }
                if (carriageReturn) {
                    EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << entry << " at byte " << i;
                }
            }
        }
    }
}

}  // namespace
