/*
 * Parses a line-based level file into a Level. Load reads one line at a time and, when a line
 * exactly matches a top-level key, calls that key's reader, which takes the lines after it. Event
 * blocks go on to match action keys, each with its own reader. One LevelReader per file carries
 * the limits that all readers share: ship totals, expanded-text bytes, the count cap and the
 * once-per-file warning flags. Lines that match no key are passed over.
 */
#include "game/mission/level.h"

#include <algorithm>
#include <functional>
#include <iostream>
#include <limits>
#include <optional>
#include <string_view>

#include "game/mission/text_macros.h"
#include "platform/byte_stream.h"
#include "platform/number_text.h"

namespace {

// Reads one level file. Every loop that waits for a line stops at the end of the file.
// Counts are held per line and in all, each cut announced once per file on stderr.
class LevelReader {
public:
    // Both are held by reference. They must outlive the reader, which Load ensures by keeping it
    // local.
    LevelReader(ReadStream& stream, const std::string& fileName) : stream_(stream), fileName_(fileName) {}

    std::string text() { return stream_.readLine(); }
    int32_t integer() { return textToInt(stream_.readLine()); }
    float real() { return textToFloat(stream_.readLine()); }
    bool atEnd() const { return stream_.eof(); }

    // Minutes, then seconds, as seconds (held within the 32-bit range).
    int32_t minutesAndSeconds() {
        // The sum is done in 64 bits so that a huge minutes line cannot overflow before it is
        // clamped. For example, 2 and 30 give 150; 40,000,000 minutes clamps to INT32_MAX.
        const int64_t minutes = integer();
        const int64_t seconds = integer();
        const int64_t total = minutes * 60 + seconds;
        return static_cast<int32_t>(std::clamp<int64_t>(total, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
    }

    // A count line, cut down to the largest count a line may give.
    int32_t count() { return capped(integer()); }

    // A text line with its macros expanded, cut at the longest expanded text and at what
    // is left of the level's expanded total.
    std::string expandedText() {
        std::string line = text();
        // Once less than one text's worth of the level budget remains, that remainder becomes the
        // limit and a cut is reported against the level total instead of the single-text limit.
        const bool levelFull = expandedLeft_ < longestExpandedText;
        // A false return is treated as a cut, and the matching warning is issued once.
        if (!expandTextMacros(line, levelFull ? expandedLeft_ : longestExpandedText)) {
            if (levelFull)
                warnOnce(levelTextCutReported_, "the texts are longer than " +
                                                    std::to_string(Level::largestExpandedTotal) +
                                                    " bytes in all with their macros expanded; the rest is left out");
            else
                warnOnce(textCutReported_, "a text is longer than " + std::to_string(longestExpandedText) +
                                               " bytes with its macros expanded; the rest is left out");
        }
        // Each expanded text is charged to the level budget, so later texts get only what is left.
        expandedLeft_ -= line.size();
        return line;
    }

    // Passes over lines up to one that is exactly `label`; false when the file ends first.
    bool skipTo(std::string_view label) {
        while (!atEnd()) {
            // The label line itself is used up, so the next read gets the line after it.
            if (stream_.readLine() == label) return true;
        }
        return false;
    }

    void shipList(std::list<ShipEntry>& list, int32_t kind) {
        // The block's opening line is used up here. An immediate "}" means an empty list.
        if (text() == "}") return;
        while (!atEnd()) {
            const std::string line = text();
            if (line == "}") return;
            // Lines come in pairs: a count, then a ship type. A count of 3 followed by "Destroyer"
            // adds three entries of the given kind. A count of zero or less adds none but still
            // uses up the type line.
            const int32_t ships = withinShipTotal(capped(textToInt(line)));
            // A count with no type line after it adds nothing.
            if (atEnd()) return;
            const std::string shipType = text();
            for (int32_t i = 0; i < ships; ++i) list.push_back({shipType, kind});
        }
    }

    void event(std::list<LevelEvent>& events);

private:
    int32_t capped(int32_t value) {
        // Only the upper bound is applied, so negative values pass through unchanged.
        if (value <= Level::largestCount) return value;
        warnOnce(countCutReported_, "a count of " + std::to_string(value) + " is more than " +
                                        std::to_string(Level::largestCount) + "; " +
                                        std::to_string(Level::largestCount) + " is used for every such count");
        return Level::largestCount;
    }

    // What is left of the level's ship total, taken by this many ships.
    int32_t withinShipTotal(int32_t ships) {
        // Example: with 5 ships left and 8 asked for, 5 are given, a warning is issued, and later
        // lists get 0.
        if (ships <= 0) return 0;
        if (ships > shipsLeft_) {
            warnOnce(totalCutReported_, "more than " + std::to_string(Level::largestShipTotal) +
                                            " ships in all; the ships past that are left out");
            ships = shipsLeft_;
        }
        shipsLeft_ -= ships;
        return ships;
    }

    void warnOnce(bool& reported, const std::string& what) {
        // One flag per kind of cut, and one reader per file, so each kind is reported at most once
        // per file.
        if (reported) return;
        reported = true;
        std::cerr << fileName_ << ": " << what << "\n";
    }

    ReadStream& stream_;
    const std::string& fileName_;
    int32_t shipsLeft_ = Level::largestShipTotal;
    size_t expandedLeft_ = Level::largestExpandedTotal;
    bool countCutReported_ = false;
    bool totalCutReported_ = false;
    bool textCutReported_ = false;
    bool levelTextCutReported_ = false;
};

// Each action key with the reader of its lines; an action whose labels the file ends
// before is left out.
using ActionReader = std::function<std::optional<LevelAction>(LevelReader&)>;

std::optional<LevelAction> randomColour(LevelReader& in) {
    if (!in.skipTo("OVER TIME:")) return std::nullopt;
    // Mode 1 with zeroed colour. Lines before the label are skipped, and only the fade time after
    // it is read.
    return BackgroundColourAction{1, 0.0f, 0.0f, 0.0f, in.real()};
}

std::optional<LevelAction> fadeColour(LevelReader& in) {
    BackgroundColourAction action;
    // The three lines right after the key are red, green and blue, in that order.
    action.red = in.real();
    action.green = in.real();
    action.blue = in.real();
    if (!in.skipTo("OVER TIME:")) return std::nullopt;
    action.overTime = in.real();
    return action;
}

// The line right after the key is the music name.
std::optional<LevelAction> music(LevelReader& in) { return MusicAction{in.text()}; }

std::optional<LevelAction> radio(LevelReader& in) {
    RadioAction action;
    // The sender is the line right after the key. The message is the expanded text after the
    // label.
    action.sender = in.text();
    if (!in.skipTo("RADIO MESSAGE:")) return std::nullopt;
    action.message = in.expandedText();
    return action;
}

ActionReader spawn(int32_t type, std::string_view angleLabel) {
    // The labels passed in are string literals, so the captured string_view stays valid. Every
    // ship entry takes the action's type as its kind.
    return [type, angleLabel](LevelReader& in) -> std::optional<LevelAction> {
        SpawnAction action;
        action.type = type;
        in.shipList(action.ships, type);
        if (!in.skipTo(angleLabel)) return std::nullopt;
        action.angle = in.integer();
        return action;
    };
}

// The reader of an action key, or null for a line that is no action key.
const ActionReader* actionFor(std::string_view line) {
    // Built on first use and searched linearly for an exact match. The returned pointer stays
    // valid for the rest of the program.
    static const std::pair<std::string_view, ActionReader> actions[] = {
        {"RANDOM BACKGROUND RGB:", randomColour},
        {"FADE BACKGROUND RGB:", fadeColour},
        {"SET MUSIC:", music},
        {"RADIO SENDER:", radio},
        {"SPAWN ENEMY SHIPS:", spawn(1, "SPAWN ANGLE:")},
        {"SPAWN ESCORT SHIPS:", spawn(0, "SPAWN ANGLE:")},
        {"RETIRE ESCORT SHIPS:", spawn(-1, "ANGLE:")},
    };
    for (const auto& [key, read] : actions) {
        if (key == line) return &read;
    }
    return nullptr;
}

// What each top-level key reads into the level.
using KeyReader = std::function<void(LevelReader&, Level&)>;

// Keys match whole lines exactly. A repeated scalar key overwrites the earlier value; list keys
// and events append.
const std::pair<std::string_view, KeyReader> levelKeys[] = {
    {"LEVEL NAME:", [](LevelReader& in, Level& level) { level.name = in.text(); }},
    {"LEVEL DESC:", [](LevelReader& in, Level& level) { level.description = in.expandedText(); }},
    {"LEVEL WIN DESC:", [](LevelReader& in, Level& level) { level.winDescription = in.expandedText(); }},
    {"LEVEL BACKGROUND:", [](LevelReader& in, Level& level) { level.background = in.text(); }},
    {"LEVEL RGB:",
     [](LevelReader& in, Level& level) {
         level.red = in.real();
         level.green = in.real();
         level.blue = in.real();
         // Marks that the file gave a colour, so the mission applies these values.
         level.colourGiven = 1;
     }},
    {"<RANDOMIZE LEVEL BACKGROUND RGB>", [](LevelReader&, Level& level) { level.randomizeColour = 1; }},
    {"LEVEL GROUND CLOUD COVER:", [](LevelReader& in, Level& level) { level.groundCloudCover = in.count(); }},
    {"LEVEL AIR CLOUD COVER:", [](LevelReader& in, Level& level) { level.airCloudCover = in.count(); }},
    {"LEVEL SUCCESS MINUTES AND SECONDS:",
     [](LevelReader& in, Level& level) { level.successSeconds = in.minutesAndSeconds(); }},
    {"PLAYER SHIP:", [](LevelReader& in, Level& level) { level.playerShip = in.text(); }},
    {"CONVOY HEADING DEGREES:", [](LevelReader& in, Level& level) { level.convoyHeading = in.integer(); }},
    {"LEVEL CONVOY SHIPS:", [](LevelReader& in, Level& level) { in.shipList(level.convoyShips, 0); }},
    {"CONVOY ESCORT SHIPS:", [](LevelReader& in, Level& level) { in.shipList(level.escortShips, 0); }},
    {"CONVOY SHIPS MUST SURVIVE:",
     [](LevelReader& in, Level& level) { in.shipList(level.mustSurviveShips, 0); }},
    {"LEVEL START SHIPS:", [](LevelReader& in, Level& level) { in.shipList(level.startShips, 0); }},
    {"LEVEL END SHIPS:", [](LevelReader& in, Level& level) { in.shipList(level.endShips, 0); }},
    {"EVENT MINUTES AND SECONDS:", [](LevelReader& in, Level& level) { in.event(level.events); }},
};

// The event's time comes first, then its block. Lines that are not action keys are skipped. An
// action whose label never appears before the file ends is dropped, and the event is kept even
// when it has no actions.
void LevelReader::event(std::list<LevelEvent>& events) {
    LevelEvent event;
    event.time = minutesAndSeconds();
    if (text() != "}") {
        while (!atEnd()) {
            const std::string line = text();
            if (line == "}") break;
            const ActionReader* read = actionFor(line);
            if (read == nullptr) continue;
            if (std::optional<LevelAction> action = (*read)(*this)) event.actions.push_back(std::move(*action));
        }
    }
    events.push_back(std::move(event));
}

}  // namespace

std::shared_ptr<Level> Level::Load(ReadStream& stream, const std::string& fileName) {
    auto level = std::make_shared<Level>();
    LevelReader in(stream, fileName);
    // Key readers use up their own lines, so this loop only sees lines that no reader took. An
    // empty stream gives a Level with all defaults.
    while (!in.atEnd()) {
        const std::string line = in.text();
        for (const auto& [key, read] : levelKeys) {
            if (key == line) {
                read(in, *level);
                break;
            }
        }
    }
    return level;
}
