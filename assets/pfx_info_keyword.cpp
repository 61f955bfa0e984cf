// The keyword layout of particle files: every value follows a keyword line that names
// it, so values may come in any order and lines the reader does not know are ignored.

#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "assets/graphic_pile.h"
#include "assets/pfx_info.h"
#include "assets/pfx_value_lines.h"

namespace {

// Reads the value lines of one keyword into the definition.
using ReadValues = void (*)(PfxInfo& info, ReadStream& stream, const GraphicPile& pile);

// One instance per field keeps each reader a plain function matching ReadValues, so the table can
// hold it directly; the pile is unused here.
template <RealRange PfxInfo::*field>
void readRealRangeInto(PfxInfo& info, ReadStream& stream, const GraphicPile&) {
    info.*field = readRealRange(stream);
}

template <IntRange PfxInfo::*field>
void readIntRangeInto(PfxInfo& info, ReadStream& stream, const GraphicPile&) {
    info.*field = readIntRange(stream);
}

template <IntVector PfxInfo::*field>
void readIntVectorInto(PfxInfo& info, ReadStream& stream, const GraphicPile&) {
    info.*field = readIntVector(stream);
}

template <RgbColour PfxInfo::*field>
void readColourInto(PfxInfo& info, ReadStream& stream, const GraphicPile&) {
    info.*field = readColour(stream);
}

template <float PfxInfo::*field>
void readRealInto(PfxInfo& info, ReadStream& stream, const GraphicPile&) {
    info.*field = readRealLine(stream);
}

// The whole next line is the value, blanks included, with no trimming done here.
template <std::string PfxInfo::*field>
void readTextInto(PfxInfo& info, ReadStream& stream, const GraphicPile&) {
    info.*field = stream.readLine();
}

void readDisplayType(PfxInfo& info, ReadStream& stream, const GraphicPile&) {
    info.displayType = readIntLine(stream);
}

// A blending name other than LIGHTBLEND or SHADEBLEND is stored as ALPHABLEND, so an unknown name
// round-trips as that.
void readBlending(PfxInfo& info, ReadStream& stream, const GraphicPile&) {
    info.SetBlendFromName(stream.readLine());
}

// Only a display type read earlier in the file makes the image load: a graphic block
// placed before the display type block leaves the definition without one.
void readGraphicName(PfxInfo& info, ReadStream& stream, const GraphicPile& pile) {
    info.graphicName = stream.readLine();
    if (info.displayType == PfxInfo::graphicDisplay) info.image = particleImage(pile, info.graphicName, stream);
}

// The keyword carries no value line: its presence alone sets the flag, and nothing in the reader
// clears it again.
void readAlignFlag(PfxInfo& info, ReadStream&, const GraphicPile&) { info.alignToVelocity = true; }

// The members take every line left in the stream, so ReadKeyword must stop right after this entry.
void readMembers(PfxInfo& info, ReadStream& stream, const GraphicPile&) { info.ReadMembers(stream); }

struct Keyword {
    std::string_view text;
    ReadValues read;
};

// Tested in this order against every keyword line. No keyword contains another, and the
// align keyword really has no blank before its ">".
constexpr std::string_view collectsKeyword = "< Collects PFX >";
// Each line is matched by substring, so a keyword followed by explanatory text still matches: "<
// Display Type > (1 = point, ...)" contains "< Display Type >". A keyword that comes twice leaves
// the later values.
constexpr std::array<Keyword, 27> keywords = {{
    {"< Particle Name >", readTextInto<&PfxInfo::name>},
    {collectsKeyword, readMembers},
    {"< Display Type >", readDisplayType},
    {"< Blending >", readBlending},
    {"< Graphic Name >", readGraphicName},
    {"< Initial R, G, B >", readColourInto<&PfxInfo::initialColour>},
    {"< Final R, G, B >", readColourInto<&PfxInfo::finalColour>},
    {"< Align to Velocity>", readAlignFlag},
    {"< Min / Max Initial Scale >", readRealRangeInto<&PfxInfo::initialScale>},
    {"< Min / Max Final Scale >", readRealRangeInto<&PfxInfo::finalScale>},
    {"< Min / Max Initial Alpha >", readRealRangeInto<&PfxInfo::initialAlpha>},
    {"< Min / Max Final Alpha >", readRealRangeInto<&PfxInfo::finalAlpha>},
    {"< Min / Max Lifetime >", readRealRangeInto<&PfxInfo::lifetime>},
    {"< Min / Max Initial Speed >", readIntRangeInto<&PfxInfo::speed>},
    {"< Min / Max Acceleration >", readIntRangeInto<&PfxInfo::acceleration>},
    {"< Min / Max Initial Rotation >", readIntRangeInto<&PfxInfo::initialRotation>},
    {"< Min / Max Initial Rotation Speed >", readIntRangeInto<&PfxInfo::rotationSpeed>},
    {"< Min / Max Rotational Acceleration >", readIntRangeInto<&PfxInfo::rotationalAcceleration>},
    {"< Min / Max Spawn Angle >", readIntRangeInto<&PfxInfo::spawnAngle>},
    {"< Min / Max Spawn Location Deviation >", readIntRangeInto<&PfxInfo::spawnDeviation>},
    {"< Min / Max Spawn Wait >", readRealRangeInto<&PfxInfo::spawnWait>},
    {"< Min / Max Burst Spawn Count >", readIntRangeInto<&PfxInfo::burstCount>},
    {"< X, Y Gravity >", readIntVectorInto<&PfxInfo::gravity>},
    {"< X, Y Wind >", readIntVectorInto<&PfxInfo::wind>},
    {"< Particle Drag >", readRealInto<&PfxInfo::drag>},
    {"< Particle Burst Chance >", readRealInto<&PfxInfo::burstChance>},
    {"< Particle Created on Burst >", readTextInto<&PfxInfo::burstEffect>},
}};

// Reals are cut to four decimals before they are written (toward zero, exactly, however
// large the value), so a value can lose 0.0001 on each round through a file. The whole
// number of ten-thousandths has no negative zero: -0.00005 is written as 0.
std::string realText(float value) {
    // Example: 1.23456 gives 12345.6, truncated to 12345, written as 1.2345; -0.00005 gives -0.5,
    // truncated to -0.0.
    double tenThousandths = std::trunc(static_cast<double>(value) * 10000.0);
    // Negative zero compares equal to zero, so this assignment replaces -0.0 with +0.0.
    if (tenThousandths == 0.0) tenThousandths = 0.0;
    return floatToText(static_cast<float>(tenThousandths / 10000.0));
}

// Integer fields are written through floatToText, in the same form as real values.
std::string intAsRealText(int32_t value) { return floatToText(static_cast<float>(value)); }

using ValueLines = std::vector<std::string>;

// The lines come out as min then max, the order the range readers take them back.
ValueLines reals(const RealRange& range) { return {realText(range.min), realText(range.max)}; }

ValueLines ints(const IntRange& range) { return {intToText(range.min), intToText(range.max)}; }

// Red, green, blue, one component per line.
ValueLines ints(const RgbColour& colour) {
    return {intToText(colour.red), intToText(colour.green), intToText(colour.blue)};
}

ValueLines intsAsReals(const IntRange& range) { return {intAsRealText(range.min), intAsRealText(range.max)}; }

ValueLines intsAsReals(const IntVector& vector) { return {intAsRealText(vector.x), intAsRealText(vector.y)}; }

// The keyword line comes first, then one line per value. For a collection, that means every member
// follows its keyword.
void writeBlock(WriteBuffer& out, std::string_view keyword, const ValueLines& values) {
    out.writeLine(keyword);
    for (const std::string& value : values) out.writeLine(value);
}

}  // namespace

// The definition joins the list before any line is read. Its name therefore reaches the name index
// only at the next lookup, once this read has set it.
PfxInfoRef PfxInfo::ReadKeyword(ReadStream& stream, const GraphicPile& pile) {
    auto info = std::make_shared<PfxInfo>();
    Append(info);
    // A line that matches no keyword is skipped. Each reader consumes its own value lines, so the
    // next line read is the next keyword or an unknown line.
    while (!stream.eof()) {
        const std::string line = stream.readLine();
        for (const Keyword& keyword : keywords) {
            if (line.find(keyword.text) == std::string::npos) continue;
            // All 27 keywords are tested against the line, so a line holding two keyword texts
            // runs both readers in table order.
            keyword.read(*info, stream, pile);
            // The members took the rest of the file.
            if (keyword.text == collectsKeyword) return info;
        }
    }
    // The stream ended without a collection block, so this is a plain effect with whatever values
    // were found.
    return info;
}

void PfxInfo::Write(WriteBuffer& out) const {
    writeBlock(out, "< Particle Name >", {name});
    if (isCollection) {
        // The members are every line after this keyword, so reading the file back rebuilds the
        // same member list, blank lines included.
        writeBlock(out, collectsKeyword, members);
        return;
    }
    // The text after each keyword only explains the value. Because the reader matches by
    // substring, these lines still load.
    writeBlock(out, "< Display Type > (1 = point, 2 = square, 3 = oval, 4 = graphic)",
               {intToText(displayType)});
    writeBlock(out, "< Blending > (ALPHABLEND, LIGHTBLEND or SHADEBLEND)", {blendName});
    writeBlock(out, "< Graphic Name > (remove or enter 'nothing' if the dispay Type is Not 4)",
               {graphicName});
    writeBlock(out, "< Initial R, G, B > (start color of the particles)", ints(initialColour));
    writeBlock(out, "< Final R, G, B > (end color of the particles)", ints(finalColour));
    writeBlock(out, "< Min / Max Initial Scale > (in pixels for render types 1 through 3)",
               reals(initialScale));
    writeBlock(out, "< Min / Max Final Scale > (in pixels for render types 1 through 3)", reals(finalScale));
    writeBlock(out, "< Min / Max Initial Alpha > (1 = opaque, 0 = invisible, .5 = transparent)",
               reals(initialAlpha));
    writeBlock(out, "< Min / Max Final Alpha >", reals(finalAlpha));
    writeBlock(out, "< Min / Max Lifetime >", reals(lifetime));
    writeBlock(out, "< Min / Max Initial Speed >", intsAsReals(speed));
    writeBlock(out, "< Min / Max Acceleration >", intsAsReals(acceleration));
    writeBlock(out, "< Min / Max Initial Rotation >", intsAsReals(initialRotation));
    // The flag is written as a bare keyword with no value lines, and only when it is set. That is
    // why this layout has 71 lines rather than 70.
    if (alignToVelocity) out.writeLine("< Align to Velocity>");
    writeBlock(out, "< Min / Max Initial Rotation Speed >", intsAsReals(rotationSpeed));
    writeBlock(out, "< Min / Max Rotational Acceleration >", intsAsReals(rotationalAcceleration));
    writeBlock(out, "< Min / Max Spawn Angle > (direction the particle is moving when spawned)",
               intsAsReals(spawnAngle));
    writeBlock(out, "< Min / Max Spawn Location Deviation > (how far from the source a particle can spawn)",
               intsAsReals(spawnDeviation));
    writeBlock(out, "< Min / Max Spawn Wait > (Time between particle spawns)", reals(spawnWait));
    // The burst count is written as plain integers, unlike the other integer ranges, which go
    // through intsAsReals.
    writeBlock(out, "< Min / Max Burst Spawn Count > (Amt of particles created on a burst)",
               ints(burstCount));
    writeBlock(out, "< X, Y Gravity >", intsAsReals(gravity));
    writeBlock(out, "< X, Y Wind >", intsAsReals(wind));
    // Drag and burst chance are truncated to four decimals like the other reals, so 0.12345 is
    // saved as 0.1234.
    writeBlock(out, "< Particle Drag > (0 is none, 4 is a lot)", {realText(drag)});
    writeBlock(out, "< Particle Burst Chance > (0-1, chance to produce other particles on death)",
               {realText(burstChance)});
    writeBlock(out, "< Particle Created on Burst >", {burstEffect});
}
