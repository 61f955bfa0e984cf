#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "game/mission/level_event.h"
#include "game/mission/ship_entry.h"

class ReadStream;

// One mission as a level file describes it. A Level serves a single run: the mission
// removes each event as it fires, so every run reads the file again.
class Level {
public:
    // Reads the stream to its end. `fileName` only names the file in warnings: a count
    // above the largest one a line may give is cut down, and so are the ship lists once
    // they hold the largest ship total, texts at the longest expanded text and all the
    // texts together at the largest expanded total, each cut with one line on stderr per
    // file.
    static std::shared_ptr<Level> Load(ReadStream& stream, const std::string& fileName);

    // The largest ship count or cloud cover one line may give.
    static constexpr int32_t largestCount = 1000;
    // The most ships all the ship lists of a level hold together, waves included: twice
    // the heaviest random mission, while a battle of that size still plays.
    static constexpr int32_t largestShipTotal = 2000;
    // The most bytes the briefings and radio messages of a level hold together with their
    // macros expanded: 64 of the longest texts, and nearly 2,000 times the texts of any
    // campaign level with the longest pilot name, while a level full of messages stays
    // quick to show.
    static constexpr size_t largestExpandedTotal = size_t{4} << 20;

    std::string name;
    std::string description;     // macros expanded
    std::string winDescription;  // macros expanded
    std::string background;      // "Ocean" builds the ocean backdrop
    int32_t randomizeColour = 0;
    float red = 0.0f;  // backdrop colour, given as fractions 0 to 1 in our levels
    float green = 0.0f;
    float blue = 0.0f;
    int32_t groundCloudCover = 0;
    int32_t airCloudCover = 0;
    int32_t successSeconds = 0;  // the mission clock counts down from this
    int32_t colourGiven = 0;     // 1 once "LEVEL RGB:" was read
    std::string playerShip;
    std::list<ShipEntry> escortShips;
    std::list<ShipEntry> convoyShips;
    std::list<ShipEntry> mustSurviveShips;
    int32_t convoyHeading = 0;  // degrees
    std::list<ShipEntry> startShips;
    std::list<ShipEntry> endShips;
    std::list<LevelEvent> events;  // file order
};
