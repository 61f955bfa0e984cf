#pragma once

#include <memory>
#include <string>

class Mission;

// Campaign missions played without a person: the escort pilot that flies the escorts
// also flies the player's ship, defending the convoy, in fixed frames of 1/60 s. Nothing
// is drawn, so ships do not regenerate (they mend only in the draw pass), and the same
// seed plays the same mission.

constexpr float autoplayFrame = 1.0f / 60.0f;

// Loads every pile, particle definition and ship type from the Data folder without
// drawing a loading screen, and makes the music player the missions talk to. False, with
// a line on stderr, when the folder cannot be loaded.
bool loadGameContent(const std::string& dataFolder);

// The started mission of a level file, its briefing already gone and the player's ship
// in the escort pilot's hands; null, with a line on stderr, when the file cannot be read.
std::shared_ptr<Mission> startAutoplay(const std::string& levelPath);

// One mission frame of 1/60 s.
void stepAutoplay(Mission& mission);

struct AutoplayResult {
    bool won = false;
    // What the campaign would record: the share of the convoy that survived a won
    // mission, 0 for a lost one.
    int score = 0;
};

// Plays frames until the mission is won or lost.
AutoplayResult playToTheEnd(Mission& mission);
