#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/image.h"

class GraphicPile;
class ReadStream;
class WriteBuffer;

// A minimum and a maximum; every draw takes a value between the two, in either order.
struct RealRange {
    float min = 0.0f;
    float max = 0.0f;
    friend bool operator==(const RealRange&, const RealRange&) = default;
};

struct IntRange {
    int32_t min = 0;
    int32_t max = 0;
    friend bool operator==(const IntRange&, const IntRange&) = default;
};

// An x and a y component (gravity, wind), not a range.
struct IntVector {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const IntVector&, const IntVector&) = default;
};

// Colour components 0 to 255.
struct RgbColour {
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    friend bool operator==(const RgbColour&, const RgbColour&) = default;
};

class PfxInfo;
using PfxInfoRef = std::shared_ptr<PfxInfo>;

// A particle file of a folder that was not read, and why ("larger than 1 MiB; not read").
struct UnreadFile {
    std::string name;  // as the folder lists it
    std::string reason;
};

// Every definition of the program, in the order read or created. Empty (no list at
// all) until PfxInfo::InitList first runs; tests reset it to that state.
extern std::optional<std::vector<PfxInfoRef>> pfxInfos;

// One particle effect: how its particles look, move, live and die, or, for a
// collection, the names of the effects it sets off together. Found by name.
class PfxInfo {
public:
    // Display types.
    static constexpr int32_t pointDisplay = 1;
    static constexpr int32_t squareDisplay = 2;
    static constexpr int32_t ovalDisplay = 3;
    static constexpr int32_t graphicDisplay = 4;

    std::string name;
    bool isCollection = false;
    std::vector<std::string> members;  // effect names, only for a collection
    int32_t displayType = 0;
    int32_t blend = 0;  // a BlendMode value; 0 when no blending line was read
    std::string blendName;
    ImageRef image;  // display type 4 only
    std::string graphicName;
    RealRange initialScale;  // pixels for types 2 and 3, image scale for type 4
    RealRange finalScale;
    RealRange initialAlpha;
    RealRange finalAlpha;
    RgbColour initialColour;
    RgbColour finalColour;
    RealRange lifetime;               // seconds
    IntRange speed;                   // pixels per second along the direction at birth
    IntRange acceleration;            // pixels per second per second, same direction
    bool alignToVelocity = false;     // rotation at birth also turns to the direction of motion
    IntRange initialRotation;         // degrees added to the emitting angle
    IntRange rotationSpeed;           // degrees per second
    IntRange rotationalAcceleration;  // degrees per second per second
    IntRange spawnAngle;              // degrees added to the emitting angle for the motion
    IntRange spawnDeviation;          // pixels added to x and to y, drawn separately
    RealRange spawnWait;              // seconds between spawns of a continuous emission
    IntRange burstCount;              // particles one burst makes
    float burstChance = 0.0f;         // 0 to 1, that a dying particle bursts burstEffect
    std::string burstEffect;
    IntVector gravity;  // pixels per second per second
    IntVector wind;     // pixels per second
    float drag = 0.0f;  // per second

    friend bool operator==(const PfxInfo&, const PfxInfo&) = default;

    // Reads every particle file of the folder in the keyword layout; display-type-4
    // images come from the pile.
    static void LoadDir(const std::string& folder, const GraphicPile& pile);
    // Reads every particle file of the folder in the older positional layout, without
    // images; returns the files that were not read, as ReadFolder does.
    static std::vector<UnreadFile> LoadDirOld(const std::string& folder);
    // Writes every definition into the folder, one "<name>.particle" file each, in the
    // keyword layout. Returns the names of the definitions that could not be written:
    // those whose name + ".particle" is no portable file name (it could leave the
    // folder or name a device) and files the system refused.
    static std::vector<std::string> SaveAll(const std::string& folder);
    // Every definition's name on a line of its own.
    static void PrintAll();
    // Creates the empty list on first use; later calls do nothing.
    static void InitList();
    // The first definition of that name; a missing one prints "Asked for a particle that
    // could not be found: " and the name and ends the program with code 1.
    static PfxInfoRef Find(const std::string& name);
    // A plain red-to-green point effect under the given name, appended to the list.
    static PfxInfoRef CreateDefault(const std::string& name);
    // Reads one keyword-layout definition from the stream to its end, appended to the
    // list before anything is read.
    static PfxInfoRef ReadKeyword(ReadStream& stream, const GraphicPile& pile);
    // Reads one positional-layout definition; the pile is used only when images are not skipped.
    static PfxInfoRef ReadOld(ReadStream& stream, const GraphicPile* pile, bool skipImages);
    // The keyword layout: 70 lines (71 with the align flag), or a collection's header
    // and members.
    void Write(WriteBuffer& out) const;

    // Pieces both layouts' readers share.

    // Appends to the program-wide list, creating it first if needed.
    static void Append(const PfxInfoRef& info);
    // Calls read for every particle file of the folder, opened read-only, in folder
    // order: names of at least 10 characters ending in ".particle" or ".particle ".
    // A file that cannot be read whole (ReadStream::open) is skipped with a line on
    // standard error that names it and tells why, so its definitions are missing; those
    // files are returned in folder order.
    static std::vector<UnreadFile> ReadFolder(const std::string& folder,
                                              const std::function<void(ReadStream&)>& read);
    // Makes this a collection whose members are every remaining line of the stream,
    // blank ones included.
    void ReadMembers(ReadStream& stream);
    // Sets the blend from its name; an unknown name becomes "ALPHABLEND".
    void SetBlendFromName(const std::string& nameRead);
};
