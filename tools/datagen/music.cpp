#include "music.h"

#include <thread>
#include <vector>

#include "ogg_file.h"
#include "pieces.h"

void makeMusic(const std::string& folder) {
    const std::pair<const char*, Signal (*)()> pieces[] = {
        {"Duty Calls", dutyCalls},
        {"Open Water", openWater},
        {"Battle Stations", battleStations},
        {"Last Stand", lastStand},
    };
    // Each piece takes a few seconds to play and encode; side by side they take the
    // time of the longest. Every piece writes its own file, so they share nothing. The
    // quality is a step below the effects': seven minutes of music at theirs would be a
    // fifth larger.
    std::vector<std::jthread> workers;
    for (const auto& piece : pieces) {
        workers.emplace_back([&folder, &piece] {
            writeOgg(folder + "/" + piece.first + ".ogg", piece.second(), static_cast<int>(sampleRate), 0.2f);
        });
    }
}
