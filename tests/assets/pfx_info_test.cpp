/*
 * Tests the program-wide particle list in pfxInfos: how InitList, Append and Find build and search
 * it, how LoadDir fills it from a folder's .particle keyword files, and how SaveAll writes it back
 * out. Each test starts with no list, as the first test checks, then adds definitions through
 * named or LoadDir and checks list order with listedNames or Find's pointers. A failed lookup or a
 * missing image ends the program. expectProgramEnd catches that end inside the test, EXPECT_EXIT
 * checks it in a separate process, and the capture helpers hold the printed lines.
 */
#include "assets/pfx_info.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "assets/graphic_pile.h"
#include "pfx_list.h"
#include "platform/byte_stream.h"
#include "platform/file_system.h"
#include "support/output_capture.h"
#include "support/program_end.h"
#include "support/temp_folder.h"

namespace {

using PfxInfoList = PfxListTest;

// Makes a definition with only its name set and appends it. It returns the same shared pointer, so
// tests can compare it by identity with what Find returns.
PfxInfoRef named(const std::string& name) {
    auto info = std::make_shared<PfxInfo>();
    info->name = name;
    // Append must also work when there is no list, since the reset test adds definitions right
    // after dropping it.
    PfxInfo::Append(info);
    return info;
}

// The smallest particle file: the name keyword and its value, with CRLF line ends. LoadDir turns
// it into a definition named `name`.
std::string keywordFile(const std::string& name) { return "< Particle Name >\r\n" + name + "\r\n"; }

TEST_F(PfxInfoList, InitListCreatesTheListOnce) {
    EXPECT_FALSE(pfxInfos.has_value());
    PfxInfo::InitList();
    ASSERT_TRUE(pfxInfos.has_value());
    named("smoke");
    // A second InitList keeps the existing list rather than starting a new one, so "smoke" is
    // still there.
    PfxInfo::InitList();
    EXPECT_EQ(listedNames(), std::vector<std::string>{"smoke"});
}

TEST_F(PfxInfoList, FindGivesTheFirstDefinitionOfExactlyThatName) {
    const PfxInfoRef first = named("smoke");
    named("Smoke");
    named("smoke");
    // Find matches case exactly and returns the earliest entry, by pointer, not the later
    // duplicate.
    EXPECT_EQ(PfxInfo::Find("smoke"), first);
    EXPECT_EQ(PfxInfo::Find("Smoke")->name, "Smoke");
}

// Lookups go through an index: it must take in definitions added after an earlier
// lookup, keep the first of a name, and forget a list that was thrown away.
TEST_F(PfxInfoList, FindSeesLaterDefinitionsAndForgetsAResetList) {
    const PfxInfoRef smoke = named("smoke");
    EXPECT_EQ(PfxInfo::Find("smoke"), smoke);
    const PfxInfoRef spark = named("spark");
    // A duplicate added after a lookup has filled the index must not replace the first entry.
    named("smoke");
    EXPECT_EQ(PfxInfo::Find("spark"), spark);
    EXPECT_EQ(PfxInfo::Find("smoke"), smoke);

    // Dropping the list must drop the index too. Otherwise Find would hand back definitions from
    // the old list.
    pfxInfos.reset();
    const PfxInfoRef newSpark = named("spark");
    // These go in the opposite order, so an index that kept the old positions would give the wrong
    // entry.
    const PfxInfoRef newSmoke = named("smoke");
    EXPECT_EQ(PfxInfo::Find("smoke"), newSmoke);
    EXPECT_EQ(PfxInfo::Find("spark"), newSpark);
}

// The keyword reader names a definition only after it has joined the list.
TEST_F(PfxInfoList, FindSeesDefinitionsByTheNameTheKeywordReaderGaveThem) {
    named("first");
    // This lookup runs before LoadDir, so the index already exists when the unnamed definitions
    // join the list.
    EXPECT_EQ(PfxInfo::Find("first")->name, "first");
    TempFolder folder;
    // The files are written b before a. The expected positions, smoke at 1 and trail at 2,
    // therefore show that LoadDir reads in file-name order.
    folder.write("b.particle", keywordFile("trail"));
    folder.write("a.particle", keywordFile("smoke"));
    const GraphicPile pile;
    PfxInfo::LoadDir(folder.path(), pile);
    ASSERT_EQ(pfxInfos->size(), 3u);
    EXPECT_EQ(PfxInfo::Find("smoke"), (*pfxInfos)[1]);
    EXPECT_EQ(PfxInfo::Find("trail"), (*pfxInfos)[2]);
    const auto quiet = captureStdout();
    // An empty name matches nothing and ends the program with code 1 like any missing name.
    // Standard output is captured to keep its line out of the log.
    EXPECT_EQ(expectProgramEnd([] { PfxInfo::Find(""); }).code, 1);
}

TEST_F(PfxInfoList, FindOfAMissingNamePrintsItsLineAndEndsWithCode1) {
    // The first pass has no list at all and the second has one with a different name. Both print
    // the same single line and end with code 1.
    for (const bool listExists : {false, true}) {
        if (listExists) named("smoke");
        auto out = captureStdout();
        const ProgramEnded ended = expectProgramEnd([] { PfxInfo::Find("Smoke puff"); });
        EXPECT_EQ(out.text(),
                  "Asked for a particle that could not be found: Smoke puff\n");
        EXPECT_EQ(ended.code, 1);
    }
}

TEST_F(PfxInfoList, FindOfAMissingNameEndsTheProcessWithCode1) {
    // This time the end is not caught: the real process must exit with code 1.
    EXPECT_EXIT(PfxInfo::Find("firebomb"), testing::ExitedWithCode(1), "");
}

TEST_F(PfxInfoList, PrintAllPrintsEveryNameInListOrder) {
    const auto printAll = [] {
        auto out = captureStdout();
        PfxInfo::PrintAll();
        return out.text();
    };
    // With no list, PrintAll prints nothing but leaves an empty list behind, as the next check
    // requires.
    EXPECT_EQ(printAll(), "");
    EXPECT_TRUE(pfxInfos.has_value());
    named("b");
    named("a");
    // Duplicates are printed as often as they occur, in the order they were added, not sorted.
    named("b");
    EXPECT_EQ(printAll(), "b\na\nb\n");
}

TEST_F(PfxInfoList, CreateDefaultMakesAPlainPointEffectThatFindReturns) {
    // CreateDefault both builds the definition and adds it to the list, so Find returns the same
    // pointer.
    const PfxInfoRef info = PfxInfo::CreateDefault("test_effect");
    EXPECT_EQ(PfxInfo::Find("test_effect"), info);

    PfxInfo expected;
    expected.name = "test_effect";
    expected.displayType = 1;
    expected.blend = 1;
    expected.blendName = "ALPHABLEND";
    expected.graphicName = "No Graphic";
    expected.initialScale = {1.0f, 1.0f};
    expected.finalScale = {5.0f, 5.0f};
    expected.initialAlpha = {1.0f, 1.0f};
    expected.finalAlpha = {0.0f, 0.0f};
    expected.initialColour = {255, 0, 0};
    expected.finalColour = {0, 255, 0};
    expected.lifetime = {1.0f, 1.0f};
    expected.speed = {25, 50};
    expected.acceleration = {0, 0};
    expected.initialRotation = {1, 360};
    expected.rotationSpeed = {-90, 90};
    expected.rotationalAcceleration = {0, 0};
    expected.spawnAngle = {1, 360};
    expected.spawnDeviation = {0, 0};
    expected.spawnWait = {0.05f, 0.05f};
    expected.burstCount = {5, 10};
    expected.burstChance = 0.0f;
    expected.burstEffect = "Nothing";
    // The whole definition is compared with operator==. The checks after it pin the collection
    // flag, velocity alignment, members and image directly.
    EXPECT_TRUE(*info == expected);
    EXPECT_FALSE(info->isCollection);
    EXPECT_FALSE(info->alignToVelocity);
    EXPECT_TRUE(info->members.empty());
    EXPECT_EQ(info->image, nullptr);
}

TEST_F(PfxInfoList, LoadDirReadsParticleFilesByTheirExactEnding) {
    TempFolder folder;
    // Of these only four are read, in file-name order. The upper- and mixed-case endings, a name
    // that is only the ending, the text file, the .bak copy and the folder below are all skipped.
    for (const char* file : {"smoke.particle", "trail.particle ", "a.particle", ".particle", "SMOKE.PARTICLE",
                             "fork._b.particle", "notes.txt", "smoke.particle.bak", "b.Particle"})
        folder.write(file, keywordFile(std::string("from ") + file));
    std::filesystem::create_directory(folder / "folder.particle");

    const GraphicPile pile;
    PfxInfo::LoadDir(folder.path(), pile);
    EXPECT_EQ(listedNames(), (std::vector<std::string>{"from a.particle", "from fork._b.particle",
                                                       "from smoke.particle", "from trail.particle "}));
}

TEST_F(PfxInfoList, LoadDirReadsTheSameWithOrWithoutATrailingSlash) {
    TempFolder folder;
    folder.write("one.particle", keywordFile("one"));
    const GraphicPile pile;
    PfxInfo::LoadDir(folder.path(), pile);
    // With and without the trailing slash the same file is found, so it is read twice and listed
    // twice.
    PfxInfo::LoadDir(folder.path() + "/", pile);
    EXPECT_EQ(listedNames(), (std::vector<std::string>{"one", "one"}));
}

TEST_F(PfxInfoList, AMissingOrEmptyFolderLeavesTheListAsItWas) {
    TempFolder folder;
    const GraphicPile pile;
    PfxInfo::LoadDir(folder / "missing", pile);
    PfxInfo::LoadDir(folder.path(), pile);
    // Neither a missing folder nor an empty one creates the list.
    EXPECT_FALSE(pfxInfos.has_value());
}

TEST_F(PfxInfoList, AMissingParticleImageNamesTheFileBeforeThePilesError) {
    TempFolder folder;
    const std::string file =
        folder.write("flare.particle", "< Particle Name >\r\nflare\r\n< Display Type >\r\n4\r\n"
                                       "< Graphic Name >\r\nflare_dot\r\n");
    const GraphicPile pile;
    auto err = captureStderr();
    const ProgramEnded ended = expectProgramEnd([&] { PfxInfo::LoadDir(folder.path(), pile); });
    // LoadDir first names the file and the graphic on standard error; then the pile's own fatal
    // message ends the load.
    EXPECT_EQ(err.text(), file + ": no particle image named \"flare_dot\"\n");
    EXPECT_STREQ(ended.what(), "Asked for a graphic (by name) from a GraphicPile that doesnt exist!");
}

TEST_F(PfxInfoList, EntriesThatCannotBeReadAsFilesAreSkippedEachWithALine) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "folder.particle");
    // A named pipe carries the .particle ending but is not a regular file, so it is skipped along
    // with the folder.
    ASSERT_EQ(::mkfifo((folder / "pipe.particle").c_str(), 0644), 0);
    folder.write("open.particle", keywordFile("open"));
    const GraphicPile pile;
    auto err = captureStderr();
    PfxInfo::LoadDir(folder.path(), pile);
    EXPECT_EQ(listedNames(), std::vector<std::string>{"open"});
    // Each skipped entry gets its own standard-error line, in file-name order, and the readable
    // file is still loaded.
    EXPECT_EQ(err.text(), folder / "folder.particle" + ": a folder, not a file\n" + folder / "pipe.particle" +
                              ": not a regular file\n");
}

TEST_F(PfxInfoList, SaveAllWritesOneFilePerDefinitionAndTheLaterOfTwoNames) {
    TempFolder folder;
    const PfxInfoRef first = named("smoke");
    first->displayType = 2;
    named("trail");
    const PfxInfoRef later = named("smoke");
    later->displayType = 3;

    // SaveAll returns the names it could not write, so an empty result means every definition was
    // saved. The two "smoke" entries share one file, and the later one's bytes end up in it.
    EXPECT_TRUE(PfxInfo::SaveAll(folder.path()).empty());
    WriteBuffer expected;
    // Write into a WriteBuffer gives the exact bytes SaveAll should have put in the file.
    later->Write(expected);
    EXPECT_EQ(TempFolder::read(folder / "smoke.particle"), expected.bytes());
    EXPECT_EQ(fileType(folder / "trail.particle"), FileKind::File);
}

TEST_F(PfxInfoList, SaveAllNeverWritesANameThatIsNoPortableFileName) {
    TempFolder folder;
    const std::string output = folder / "Updated Particles";
    std::filesystem::create_directory(output);
    for (const char* name :
         {"../escape", "ok", "< Particle Name >", "CON", "sub/inner", "also_ok", ".", "..", "blank ", "dot."})
        named(name);

    // The refused names come back in list order. Refusal is judged on the file name with its
    // ending: "blank " and "dot." pass as "blank .particle" and "dot..particle", while "CON" is
    // still refused.
    EXPECT_EQ(PfxInfo::SaveAll(output),
              (std::vector<std::string>{"../escape", "< Particle Name >", "CON", "sub/inner", ".", ".."}));
    std::vector<std::string> outside;
    // This walks the whole temp folder, not just the output folder, so a file written by
    // "../escape" would show up here.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path()))
        outside.push_back(entry.path().lexically_relative(folder.path()).string());
    std::sort(outside.begin(), outside.end());
    EXPECT_EQ(outside, (std::vector<std::string>{"Updated Particles", "Updated Particles/also_ok.particle",
                                                 "Updated Particles/blank .particle",
                                                 "Updated Particles/dot..particle", "Updated Particles/ok.particle"}));
}

TEST_F(PfxInfoList, SaveAllReportsFilesTheSystemRefuses) {
    TempFolder folder;
    named("smoke");
    // The output folder doesn't exist, so the file can't be created and its definition's name is
    // reported.
    EXPECT_EQ(PfxInfo::SaveAll(folder / "missing"), std::vector<std::string>{"smoke"});
}

TEST_F(PfxInfoList, SaveAllWithoutAListWritesNothing) {
    TempFolder folder;
    EXPECT_TRUE(PfxInfo::SaveAll(folder.path()).empty());
    // No list means no files, and SaveAll doesn't create a list either.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    EXPECT_FALSE(pfxInfos.has_value());
}

}  // namespace
