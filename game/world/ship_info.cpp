/*
 * Loads ship types from files into the shared shipInfos list and looks them up by name. LoadAll
 * walks a folder and hands each matching file to Load. Load reads the fixed line layout through
 * ShipFileReader and readShipFile, records whether an engine image exists, and appends the type.
 * Find and PrintAll only read the list afterwards, in load order.
 */
#include "game/world/ship_info.h"

#include <iostream>
#include <optional>

#include "assets/graphic_pile.h"
#include "assets/print_line.h"
#include "game/asset_piles.h"
#include "platform/byte_stream.h"
#include "platform/file_system.h"
#include "platform/load_failure.h"
#include "platform/number_text.h"

// Every Load appends to this list and LoadAll empties it first, so a second LoadAll replaces the
// types rather than adding to them.
std::vector<std::shared_ptr<shipinfo>> shipInfos;

namespace {

// The file is a fixed sequence of lines; labels sit between the groups of values.
class ShipFileReader {
public:
    explicit ShipFileReader(ReadStream& stream) : stream_(stream) {}

    void skipLabel() { stream_.readLine(); }
    void read(std::string& text) { text = stream_.readLine(); }
    // Each number takes a whole line of its own, converted by textToInt.
    void read(int& number) { number = textToInt(stream_.readLine()); }

    // A group is one label line followed by its fields in argument order, so the argument order at
    // each call is the file layout.
    template <typename... Fields>
    void readGroup(Fields&... fields) {
        skipLabel();
        (read(fields), ...);
    }

private:
    ReadStream& stream_;
};

// The order of these calls is the file format: a title line, the name, the graphic, then twelve
// labelled groups, 38 lines in all.
void readShipFile(ShipFileReader& file, shipinfo& type) {
    file.skipLabel();
    file.read(type.name);
    file.read(type.graphic);
    file.readGroup(type.tintRed, type.tintGreen, type.tintBlue);
    file.readGroup(type.radius, type.mass);
    file.readGroup(type.minSpeed, type.maxSpeed, type.acceleration);
    file.readGroup(type.maxTurnRate, type.turnAcceleration);
    file.readGroup(type.maxHealth);
    file.readGroup(type.primaryWeapon, type.secondaryWeapon);
    file.readGroup(type.damageThreshold, type.heavyDamageThreshold);
    file.readGroup(type.damageEffect, type.heavyDamageEffect, type.deathEffect);
    file.readGroup(type.deathSound);
    file.readGroup(type.faction);
    file.readGroup(type.playerSelectable);
    file.readGroup(type.randomWeight, type.spare);
}

}  // namespace

void shipinfo::LoadAll(const std::string& folder, const std::string& extension) {
    shipInfos.clear();
    for (const std::string& entry : listFolder(folder)) {
        // A substring match anywhere in the name, not a test of the name's ending.
        if (entry.find(extension) == std::string::npos) continue;
        const std::string path = folder + "/" + entry;
        std::optional<ReadStream> stream = ReadStream::open(path);
        if (!stream) {
            std::cerr << "Skipped the ship type \"" << path << "\": " << lastLoadFailure() << "\n";
            continue;
        }
        // The returned type is already in shipInfos, so the return value is not needed here.
        Load(*stream);
    }
}

std::shared_ptr<shipinfo> shipinfo::Find(const std::string& name) {
    for (const auto& type : shipInfos)
        if (type->name == name) return type;
    return nullptr;
}

void shipinfo::PrintAll() {
    printLine("shipInfo shipInfos contents:");
    for (const auto& type : shipInfos) printLine(type->name);
}

std::shared_ptr<shipinfo> shipinfo::Load(ReadStream& stream) {
    auto type = std::make_shared<shipinfo>();
    ShipFileReader file(stream);
    readShipFile(file, *type);
    // Without a ship image pile there is no engine glow to find.
    type->hasEngineImage = shipGraphics && shipGraphics->Has(type->graphic + "_engine") ? 1 : 0;
    shipInfos.push_back(type);
    return type;
}
