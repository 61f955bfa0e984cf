// Every text file the game or the updater reads goes through one bounded read: a real
// file padded to a gigabyte (sparse, so it takes no disk) reads as the file it was, costs
// no more than the limit and is named in one line.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "assets/graphic_pile.h"
#include "assets/pfx_info.h"
#include "game/mission/level.h"
#include "game/world/collision_layer.h"
#include "game/world/ship_info.h"
#include "platform/byte_stream.h"
#include "support/allocation_counter.h"
#include "support/output_capture.h"
#include "support/program_state.h"
#include "support/temp_folder.h"

namespace {

const std::string gameFixtures = TALVORIC_FIXTURES;
// The updater's own positional-layout fixture: the game never reads that layout.
const std::string positionalParticle = gameFixtures + "/../../updater/fixtures/positional/spark.particle";

std::string keywordParticle(const std::string& name) {
    WriteBuffer out;
    PfxInfo::CreateDefault(name)->Write(out);
    return out.bytes();
}

std::string onlyParticleName() { return pfxInfos && pfxInfos->size() == 1 ? pfxInfos->front()->name : ""; }

struct Reader {
    const char* name;
    std::string file;
    std::function<std::string()> bytes;
    // Reads the folder or the file as the game or the updater does, and tells what it found.
    std::function<std::string(const std::string& folder, const std::string& path)> read;
    std::string found;
};

class TextFileLimit : public ProgramStateTest {};

TEST_F(TextFileLimit, EveryTextReaderTakesAGigabyteFileOnlyAsFarAsTheLimit) {
    const Reader readers[] = {
        {"a level as a mission run opens it", "Padded.lvl",
         [] { return std::string("LEVEL NAME:\r\nPadded\r\n"); },
         [](const std::string&, const std::string& path) {
             std::optional<ReadStream> stream = ReadStream::open(path);
             return stream ? Level::Load(*stream, path)->name : "";
         },
         "Padded"},
        {"ship types", "Corvette.sfo",
         [] { return TempFolder::read(gameFixtures + "/ship_infos/Corvette.sfo"); },
         [](const std::string& folder, const std::string&) {
             shipinfo::LoadAll(folder, ".sfo");
             return shipInfos.size() == 1 ? shipInfos.front()->name : "";
         },
         "Corvette"},
        {"keyword-layout particle files", "padded.particle", [] { return keywordParticle("padded"); },
         [](const std::string& folder, const std::string&) {
             PfxInfo::LoadDir(folder, GraphicPile());
             return onlyParticleName();
         },
         "padded"},
        {"positional-layout particle files", "spark.particle",
         [] { return TempFolder::read(positionalParticle); },
         [](const std::string& folder, const std::string&) {
             PfxInfo::LoadDirOld(folder);
             return onlyParticleName();
         },
         "spark"},
        {"the collision layer", "layer.txt",
         [] { return TempFolder::read(gameFixtures + "/collision/two_of_each.txt"); },
         [](const std::string&, const std::string& path) {
             const auto layer = CollisionLayer::LoadFile(path);
             return layer ? std::to_string(layer->lines.size()) + " lines" : "";
         },
         "2 lines"},
    };
    for (const Reader& reader : readers) {
        SCOPED_TRACE(reader.name);
        ProgramState::reset();
        const TempFolder folder;
        const std::string bytes = reader.bytes();
        ProgramState::reset();
        ASSERT_FALSE(bytes.empty());
        const std::string path = folder.write(reader.file, bytes);
        std::filesystem::resize_file(path, std::uintmax_t{1} << 30);
        auto err = captureStderr();
        std::string found;
        const size_t allocated = bytesAllocatedBy([&] { found = reader.read(folder.path(), path); });
        EXPECT_EQ(found, reader.found);
        EXPECT_EQ(err.text(), path + ": only its first 1048576 bytes are read; the rest is ignored\n");
        if (allocation_counter::available()) {
            EXPECT_LT(allocated, 8 * ReadStream::largestTextFile);
        }
    }
}

}  // namespace
