// Content is read whole or not at all: a file of exactly the limit reads as the text it
// holds, and one byte more is refused with one line naming the file and the limit, nothing
// of it used, wherever the cut would fall (inside a name, a number or a label). Levels and
// the random-mission template are tested where a mission run reads them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/graphic_pile.h"
#include "assets/pfx_info.h"
#include "game/world/collision_layer.h"
#include "game/world/ship_info.h"
#include "platform/byte_stream.h"
#include "support/allocation_counter.h"
#include "support/output_capture.h"
#include "support/program_state.h"
#include "support/temp_folder.h"

namespace {

const size_t limit = ReadStream::largestTextFile;
constexpr std::string_view padMark = "{pad}";

// The text with its one pad mark made as many blanks as bring it to `size` bytes.
std::string padded(const std::string& text, size_t size) {
    const size_t mark = text.find(padMark);
    std::string bytes = text;
    bytes.replace(mark, padMark.size(), size - (text.size() - padMark.size()), ' ');
    return bytes;
}

// The text up to the end of the first `part` in it.
std::string through(const std::string& text, const std::string& part) {
    return text.substr(0, text.find(part) + part.size());
}

// What the particle definitions read hold; "" when there are none.
std::string particlesRead() {
    std::string found;
    for (const PfxInfoRef& info : pfxInfos.value_or(std::vector<PfxInfoRef>{})) {
        found += info->name;
        if (info->isCollection) {
            found += " collects " + std::to_string(info->members.size()) + " ending " + info->members.back();
        } else {
            found += " blend " + info->blendName + " drag " + std::to_string(info->drag) + " burst " +
                     info->burstEffect + (info->alignToVelocity ? " aligned" : "");
        }
    }
    return found;
}

// A positional definition, the line after its name made the padding.
const std::string positionalSpark =
    "spark\r\n{pad}\r\n1\r\nBlending\r\nLIGHTBLEND\r\nGraphic\r\nnone\r\n"
    "Initial colour\r\n1\r\n2\r\n3\r\nFinal colour\r\n4\r\n5\r\n6\r\n"
    "Initial scale\r\n1\r\n2\r\nFinal scale\r\n1\r\n2\r\nInitial alpha\r\n1\r\n1\r\nFinal alpha\r\n0\r\n0\r\n"
    "Lifetime\r\n7\r\n9\r\nSpeed\r\n1\r\n2\r\nAcceleration\r\n0\r\n0\r\nRotation\r\n0\r\n0\r\n"
    "Rotation speed\r\n0\r\n0\r\nRotational acceleration\r\n0\r\n0\r\nSpawn angle\r\n0\r\n0\r\n"
    "Spawn deviation\r\n0\r\n0\r\nSpawn wait\r\n1\r\n1\r\nBurst count\r\n1\r\n1\r\n"
    "Gravity\r\n0\r\n0\r\nWind\r\n0\r\n0\r\nParticle Drag\r\n25\r\nBurst Chance\r\n0\r\n"
    "Particle Created on Burst\r\nbeam_glow";

const std::string collisionLayer =
    "Collision Layer{pad}\r\nLine\r\n0\r\n0\r\n100\r\n50\r\nCircle\r\n10\r\n20\r\n5.5\r\n"
    "End of Collision Layer";

// A file ending in `text`, with no line end after it: one byte more than the limit cuts
// its last character.
struct Cut {
    const char* inside;
    std::string text;
    std::string found;  // what the reader takes from it at the limit
};

struct Reader {
    const char* name;
    std::string file;
    // Reads the folder or the file as the game or the updater does; "" when nothing was used.
    std::function<std::string(const std::string& folder, const std::string& path)> read;
    std::vector<Cut> cuts;
};

std::vector<Reader> readers() {
    // The fixture, its first label made the padding.
    const std::string shipType =
        "Ship name{pad}" + TempFolder::read(TALVORIC_FIXTURES "/ship_infos/Corvette.sfo").substr(9);
    return {
        {"ship types",
         "Corvette.sfo",
         [](const std::string& folder, const std::string&) {
             shipinfo::LoadAll(folder, ".sfo");
             if (shipInfos.empty()) return std::string();
             const shipinfo& type = *shipInfos.front();
             return type.name + " sound " + type.deathSound + " spare " + std::to_string(type.spare);
         },
         {{"a name", through(shipType, "Corvette"), "Corvette sound  spare 0"},
          {"a number", through(shipType, "-12"), "Corvette sound ShipExplode spare -12"},
          {"a label", through(shipType, "Death sound"), "Corvette sound  spare 0"}}},
        {"keyword-layout particle files",
         "laser_fire.particle",
         [](const std::string& folder, const std::string&) {
             PfxInfo::LoadDir(folder, GraphicPile());
             return particlesRead();
         },
         {{"a name",
           "< Particle Name >\r\nlaser_fire\r\n{pad}\r\n< Collects PFX >\r\nbeam_sparks\r\nbeam_glow",
           "laser_fire collects 2 ending beam_glow"},
          {"a number", "< Particle Name >\r\nsmoke\r\n{pad}\r\n< Particle Drag >\r\n25",
           "smoke blend  drag 25.000000 burst "},
          {"a label", "< Particle Name >\r\nsmoke\r\n{pad}\r\n< Align to Velocity>",
           "smoke blend  drag 0.000000 burst  aligned"}}},
        {"positional-layout particle files",
         "spark.particle",
         [](const std::string& folder, const std::string&) {
             PfxInfo::LoadDirOld(folder);
             return particlesRead();
         },
         {{"a name", positionalSpark, "spark blend LIGHTBLEND drag 25.000000 burst beam_glow"},
          {"a number", through(positionalSpark, "\n25"), "spark blend LIGHTBLEND drag 25.000000 burst "},
          {"a label", through(positionalSpark, "Particle Created on Burst"),
           "spark blend LIGHTBLEND drag 25.000000 burst "},
          {"a collection's name", "sparks\r\nCOLLECTION\r\n{pad}\r\nbeam_glow",
           "sparks collects 2 ending beam_glow"}}},
        {"the collision layer",
         "layer.txt",
         [](const std::string&, const std::string& path) {
             const auto layer = CollisionLayer::LoadFile(path);
             if (!layer) return std::string();
             return std::to_string(layer->lines.size()) + " lines " + std::to_string(layer->circles.size()) +
                    " circles, the last of radius " +
                    (layer->circles.empty() ? "-" : std::to_string(layer->circles.back()->radius));
         },
         {{"a number", through(collisionLayer, "5.5"), "1 lines 1 circles, the last of radius 5.500000"},
          {"a label", collisionLayer, "1 lines 1 circles, the last of radius 5.500000"},
          {"a keyword", through(collisionLayer, "Circle"),
           "1 lines 1 circles, the last of radius 0.000000"}}},
    };
}

class TextFileLimit : public ProgramStateTest {};

TEST_F(TextFileLimit, AFileOfTheLimitIsReadWholeAndOneByteMoreIsRefusedWithALineNamingIt) {
    for (const Reader& reader : readers()) {
        for (const Cut& cut : reader.cuts) {
            for (const size_t size : {limit, limit + 1}) {
                SCOPED_TRACE(std::string(reader.name) + ", the last byte inside " + cut.inside + ", " +
                             std::to_string(size) + " bytes");
                ProgramState::reset();
                const TempFolder folder;
                const std::string path = folder.write(reader.file, padded(cut.text, size));
                ASSERT_EQ(std::filesystem::file_size(path), size);
                auto err = captureStderr();
                const std::string found = reader.read(folder.path(), path);
                const std::string line = err.text();
                if (size == limit) {
                    EXPECT_EQ(found, cut.found);
                    EXPECT_EQ(line, "");
                    continue;
                }
                EXPECT_EQ(found, "");
                EXPECT_NE(line.find(path), std::string::npos) << line;
                EXPECT_NE(line.find(": larger than 1 MiB; not read\n"), std::string::npos) << line;
                EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
            }
        }
    }
}

TEST_F(TextFileLimit, AGigabyteFileIsRefusedUnread) {
    for (const Reader& reader : readers()) {
        SCOPED_TRACE(reader.name);
        ProgramState::reset();
        const TempFolder folder;
        const std::string path = folder.write(reader.file, padded(reader.cuts.front().text, limit));
        std::filesystem::resize_file(path, std::uintmax_t{1} << 30);  // sparse: no disk used
        auto err = captureStderr();
        std::string found;
        const size_t allocated = bytesAllocatedBy([&] { found = reader.read(folder.path(), path); });
        EXPECT_EQ(found, "");
        EXPECT_NE(err.text().find(path), std::string::npos);
        if (allocation_counter::available()) {
            EXPECT_LT(allocated, limit / 16);
        }
    }
}

}  // namespace
