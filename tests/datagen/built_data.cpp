#include "built_data.h"

#include <gtest/gtest.h>

#include "game/asset_loader.h"
#include "platform/program.h"

const std::string& builtDataFolder() {
    static const std::string folder = TALVORIC_BUILD_DIR "/Data";
    return folder;
}

void loadBuiltData() {
    static bool loaded = false;
    static std::string failure;
    if (!loaded) {
        loaded = true;
        AssetLoader::drawScreen = [](const std::string&, const ImageRef&, int, int) {};
        setProgramEndThrows(true);
        try {
            AssetLoader::LoadAssets(builtDataFolder(), 0);
        } catch (const ProgramEnded& ended) {
            failure = "the program ended with code " + std::to_string(ended.code) + ": " + ended.what();
        }
        setProgramEndThrows(false);
        AssetLoader::drawScreen = AssetLoader::DrawLoadingScreen;
    }
    ASSERT_EQ(failure, "") << "the Data folder did not load";
}
