// The older positional layout: every value sits on a fixed line, each group after a
// label line that only ever told a human reader what follows. Only the updater reads it.

#include "assets/graphic_pile.h"
#include "assets/pfx_info.h"
#include "assets/pfx_value_lines.h"
#include "platform/byte_stream.h"

namespace {

// A collection says so on line 2, and only when the whole line is exactly this.
constexpr std::string_view collectionMark = "COLLECTION";

std::string readTextLine(ReadStream& stream) { return stream.readLine(); }

// Labels are whatever their author typed; they are passed over unread.
template <typename Value>
Value afterLabel(ReadStream& stream, Value (*read)(ReadStream&)) {
    stream.readLine();
    return read(stream);
}

// Lines 3 to 7: display type, blend and, for a graphic definition only, its image name.
// Other display types carry two lines there that mean nothing.
void readAppearance(ReadStream& stream, PfxInfo& info, const GraphicPile* pile, bool skipImages) {
    info.displayType = readIntLine(stream);
    info.SetBlendFromName(afterLabel(stream, readTextLine));
    const std::string graphicLine = afterLabel(stream, readTextLine);
    if (info.displayType != PfxInfo::graphicDisplay) return;
    info.graphicName = graphicLine;
    if (!skipImages && pile != nullptr) info.image = particleImage(*pile, info.graphicName, stream);
}

// Lines 8 to 69, in file order.
void readValues(ReadStream& stream, PfxInfo& info) {
    info.initialColour = afterLabel(stream, readColour);
    info.finalColour = afterLabel(stream, readColour);
    info.initialScale = afterLabel(stream, readRealRange);
    info.finalScale = afterLabel(stream, readRealRange);
    info.initialAlpha = afterLabel(stream, readRealRange);
    info.finalAlpha = afterLabel(stream, readRealRange);
    info.lifetime = afterLabel(stream, readRealRange);
    info.speed = afterLabel(stream, readIntRange);
    info.acceleration = afterLabel(stream, readIntRange);
    info.initialRotation = afterLabel(stream, readIntRange);
    info.rotationSpeed = afterLabel(stream, readIntRange);
    info.rotationalAcceleration = afterLabel(stream, readIntRange);
    info.spawnAngle = afterLabel(stream, readIntRange);
    info.spawnDeviation = afterLabel(stream, readIntRange);
    info.spawnWait = afterLabel(stream, readRealRange);
    info.burstCount = afterLabel(stream, readIntRange);
    info.gravity = afterLabel(stream, readIntVector);
    info.wind = afterLabel(stream, readIntVector);
    info.drag = afterLabel(stream, readRealLine);
    info.burstChance = afterLabel(stream, readRealLine);
    info.burstEffect = afterLabel(stream, readTextLine);
}

}  // namespace

// The definition joins the list only once it is whole: a missing image ends the program
// before a half-read definition could be found by name.
PfxInfoRef PfxInfo::ReadOld(ReadStream& stream, const GraphicPile* pile, bool skipImages) {
    InitList();
    auto info = std::make_shared<PfxInfo>();
    info->name = stream.readLine();
    if (stream.readLine() == collectionMark) {
        info->ReadMembers(stream);
    } else {
        readAppearance(stream, *info, pile, skipImages);
        readValues(stream, *info);
    }
    Append(info);
    return info;
}

std::vector<UnreadFile> PfxInfo::LoadDirOld(const std::string& folder) {
    return ReadFolder(folder, [](ReadStream& stream) { ReadOld(stream, nullptr, true); });
}
