/*
 * Tests updateParticleFolder, which reads each positional particle collection file in a chosen
 * folder and writes it in the labelled form to that folder's Updated Particles subfolder, named
 * after the definition, then returns a message about the outcome. Each test builds its input in a
 * fresh temporary folder and checks the message, the files written and what stays untouched.
 */
#include "updater/particle_updater.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/pfx_info.h"
#include "platform/file_system.h"
#include "support/asset_state.h"
#include "support/temp_folder.h"

namespace {

class ParticleUpdaterTest : public ::testing::Test {
protected:
    // Declared before temp, so the asset state is made first and goes last, around everything the
    // test writes.
    const AssetState state;

    // A positional collection file; its first line is the definition's name.
    void writeCollection(const std::string& file, const std::string& name) const {
        // Lines end in CR LF; each collection holds the one effect spark, which the expected files
        // carry under < Collects PFX >.
        temp.write(file, name + "\r\nCOLLECTION\r\nspark\r\n");
    }

    TempFolder temp;
    // Declared after temp, so temp's path already exists when this path is built from it.
    const std::string output = temp / "Updated Particles";
};

TEST_F(ParticleUpdaterTest, AFolderWithoutParticleFilesStillGetsItsSubfolder) {
    temp.write("notes.txt", "nothing to convert\r\n");
    EXPECT_EQ(updateParticleFolder(temp.path()), "The new PFX files have been saved in " + output);
    EXPECT_EQ(fileType(output), FileKind::Folder);
    EXPECT_TRUE(listFolder(output).empty());
    // With no particle file read, the program-wide particle list stays unset.
    EXPECT_FALSE(pfxInfos.has_value());
}

TEST_F(ParticleUpdaterTest, NamesEachFileThatCouldNotBeSavedOnce) {
    writeCollection("a.particle", "kept");
    // Two files share the same unsavable name, yet the message lists it only once.
    writeCollection("b.particle", "< Particle Name >");
    writeCollection("c.particle", "< Particle Name >");
    writeCollection("d.particle", "CON");
    // A name that would climb out of the output folder is refused, and nothing lands in the
    // temporary folder itself.
    writeCollection("e.particle", "../outside");

    EXPECT_EQ(updateParticleFolder(temp.path()),
              "The new PFX files have been saved in " + output +
                  ", except these, which could not be saved:\n"
                  "< Particle Name >.particle\nCON.particle\n../outside.particle");
    EXPECT_EQ(listFolder(output), std::vector<std::string>{"kept.particle"});
    EXPECT_EQ(fileType(temp / "outside.particle"), FileKind::Nothing);
}

TEST_F(ParticleUpdaterTest, WritesEveryNameThatMakesAValidFileName) {
    const std::string longest(240, 'n');  // 249 bytes with the extension
    const std::vector<std::string> names = {"endblank ", "enddot.", longest};
    for (size_t i = 0; i < names.size(); ++i) writeCollection("in" + std::to_string(i) + ".particle", names[i]);

    // Trailing blanks and dots, and the long name, are all kept exactly as given.
    EXPECT_EQ(updateParticleFolder(temp.path()), "The new PFX files have been saved in " + output);
    EXPECT_EQ(listFolder(output),
              (std::vector<std::string>{"endblank .particle", "enddot..particle", longest + ".particle"}));
    for (const std::string& name : names)
        EXPECT_EQ(TempFolder::read(output + "/" + name + ".particle"),
                  "< Particle Name >\r\n" + name + "\r\n< Collects PFX >\r\nspark\r\n")
            << name;
}

TEST_F(ParticleUpdaterTest, AChosenFolderThatDoesNotExistMakesNoUpdates) {
    const std::string missing = temp / "missing";
    // The subfolder cannot be made under a missing folder, and the missing folder is not created
    // either.
    EXPECT_EQ(updateParticleFolder(missing),
              "No updates made: the folder " + missing + "/Updated Particles could not be made.");
    EXPECT_EQ(fileType(missing), FileKind::Nothing);
}

TEST_F(ParticleUpdaterTest, AnEmptyEarlierOutputFolderIsUsedAgain) {
    // An empty output folder left from an earlier run does not stop the update.
    createFolder(output);
    writeCollection("a.particle", "debris");
    EXPECT_EQ(updateParticleFolder(temp.path()), "The new PFX files have been saved in " + output);
    EXPECT_EQ(TempFolder::read(output + "/debris.particle"),
              "< Particle Name >\r\ndebris\r\n< Collects PFX >\r\nspark\r\n");
}

}  // namespace
