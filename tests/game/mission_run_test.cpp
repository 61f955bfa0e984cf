#include "game/mission/mission_run.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "assets/sound_pile.h"
#include "front_end_harness.h"
#include "game/asset_piles.h"
#include "game/frame_time.h"
#include "game/mission/mission.h"
#include "game/sound/music_player.h"
#include "platform/byte_stream.h"
#include "platform/clock.h"
#include "support/output_capture.h"
#include "support/program_state.h"

namespace {

constexpr int keyEscape = 27, keyY = 89;

TEST(FrameClock, FrameTimeIsTheWholeMillisecondsSinceTheLastReadingHeldBetweenZeroAndATenthOfASecond) {
    const ProgramState state;
    const struct {
        uint32_t start;
        std::vector<uint32_t> readings;  // two per frame
        std::vector<float> frameTimes;
    } cases[] = {
        {1000, {1017, 1018, 1018, 1018, 1050, 1051}, {0.017f, 0.0f, 0.032f}},
        {0xFFFFFFF0u, {0x10u, 0x11u}, {0.032f}},  // across the clock's wrap
        {1000, {1099, 1099, 1199, 1199, 1300, 1300}, {0.099f, 0.1f, 0.1f}},
        // A stall of two seconds, a minute and an hour is one held step each.
        {1000, {3000, 3000, 63000, 63000, 3663000, 3663000}, {0.1f, 0.1f, 0.1f}},
        // A clock read 1 s and 10 minutes earlier than the last reading is a frame of no
        // time each, and the frame after counts from the earlier reading.
        {5000, {4000, 4000, 4017, 4017}, {0.0f, 0.017f}},
        {700000, {100000, 100000, 100050, 100050}, {0.0f, 0.05f}},
        // A gap past 2^31 ms reads as one before the last: a frame of no time.
        {1000, {1000 + (1u << 31) + 5000, 1000 + (1u << 31) + 5000}, {0.0f}},
    };
    for (const auto& entry : cases) {
        size_t next = 0;
        std::vector<uint32_t> readings = entry.readings;
        setClockSource([&, start = entry.start]() mutable {
            if (start != 0xFFFFFFFFu) return std::exchange(start, 0xFFFFFFFFu);
            return readings.at(next++);
        });
        startFrameClock();
        EXPECT_EQ(lastFrameMillis, entry.start);
        for (size_t frame = 0; frame < entry.frameTimes.size(); ++frame) {
            tickFrameClock();
            EXPECT_FLOAT_EQ(frameTime, entry.frameTimes[frame]) << frame;
            EXPECT_EQ(lastFrameMillis, readings[frame * 2 + 1]);
        }
    }
}

// Game time that passes by frames, however fast or busy the machine is: every poll of
// the input moves the clock on by one frame of a tenth of a second, the longest the frame
// clock hands on, so that a mission's seconds take few polls.
class FramePacedClock {
public:
    static constexpr uint32_t frameMillis = 100;
    explicit FramePacedClock(const ScriptedInput& input) {
        setClockSource([&input] { return 1000 + uint32_t(input.polls()) * frameMillis; });
    }
    ~FramePacedClock() { setClockSource({}); }
    FramePacedClock(const FramePacedClock&) = delete;
    FramePacedClock& operator=(const FramePacedClock&) = delete;
};

class MissionRun : public ProgramStateTest {
protected:
    void SetUp() override {
        useBuiltAssets();
        ASSERT_TRUE(openDisplay(1024, 768, 0, 60));
        setFlipPacing(false);  // game time passes by frames here
        menuMusic_ = MusicTrack::Play(musicSounds->Get("Duty Calls"), musicPlayer, 0.35f, 1, -1);
    }

    // A short level flown in the built content's "Falcon" beside one freighter.
    std::string writeLevel(const std::string& name, const std::string& player, int successSeconds) const {
        return folder_.write(name,
                             "LEVEL NAME:\nTest Run\nLEVEL BACKGROUND:\nOcean\n"
                             "LEVEL SUCCESS MINUTES AND SECONDS:\n0\n" +
                                 std::to_string(successSeconds) + "\nPLAYER SHIP:\n" + player +
                                 "\nCONVOY HEADING DEGREES:\n90\nLEVEL CONVOY SHIPS:\n{\n1\nFreighter\n}\n"
                                 "CONVOY SHIPS MUST SURVIVE:\n{\n1\nFreighter\n}\n");
    }

    // The music of the menus stopped for the mission and started anew afterwards.
    void expectMenuMusicAgain() const {
        EXPECT_EQ(menuMusic_->finished, 1);
        ASSERT_FALSE(musicPlayer->tracks.empty());
        for (const auto& track : musicPlayer->tracks) {
            if (track != musicPlayer->tracks.back()) {
                EXPECT_EQ(track->finished, 1);
            }
        }
        const MusicTrack& track = *musicPlayer->tracks.back();
        EXPECT_NE(&track, menuMusic_.get());
        EXPECT_EQ(track.finished, 0);
        EXPECT_EQ(track.sound, musicSounds->Get("Duty Calls"));
        EXPECT_EQ(track.volume, 0.5f);
        EXPECT_EQ(track.loop, 1);
        EXPECT_EQ(track.duration, MusicTrack::endless);
    }

    TempFolder folder_;
    std::shared_ptr<MusicTrack> menuMusic_;
};

TEST_F(MissionRun, NoSuchFileGivesMinusTwoAndTheMenuMusicPlaysOn) {
    EXPECT_EQ(runMission(folder_ / "Gone.lvl"), -2);
    EXPECT_EQ(musicPlayer->tracks.size(), 1u);
    EXPECT_EQ(menuMusic_->finished, 0);
    EXPECT_EQ(currentMission, nullptr);
}

TEST_F(MissionRun, AFolderInPlaceOfTheFileGivesMinusTwoWithALine) {
    std::filesystem::create_directory(folder_ / "Folder.lvl");
    auto errors = captureStderr();
    EXPECT_EQ(runMission(folder_ / "Folder.lvl"), -2);
    const std::string err = errors.text();
    EXPECT_TRUE(contains(err, "Folder.lvl")) << err;
    EXPECT_EQ(menuMusic_->finished, 0);
}

TEST_F(MissionRun, AMissionThatCannotStartIsLostAndTheMenuMusicStartsAgain) {
    const std::string path = writeLevel("Nobody.lvl", "No Such Ship", 60);
    auto quiet = captureStderr();
    EXPECT_EQ(runMission(path), -1);
    quiet.drop();
    expectMenuMusicAgain();
    ASSERT_NE(currentMission, nullptr);  // kept until the next mission replaces it
    EXPECT_EQ(currentMission->level->name, "Test Run");
}

TEST_F(MissionRun, AnAbandonedMissionIsLostOnceItsResultScreenTakesAKey) {
    const std::string path = writeLevel("Abandoned.lvl", "Falcon", 60);
    constexpr int abandonPoll = 2;
    ScriptedInput input;
    const FramePacedClock clock(input);
    input
        .at(1, [] { typeText("x"); })  // past the briefing
        .at(abandonPoll,
            [] {
                hitKey(keyEscape);
                keyEvent(keyY, true);
            })
        .at(abandonPoll + 1, [] { keyEvent(keyY, false); })
        .onEveryPoll([](int poll) {
            if (poll > abandonPoll + 1) typeText("x");
        });
    EXPECT_EQ(runMission(path), -1);
    // The failure screen holds every key for two seconds of frames; the first key after
    // them ends the mission.
    EXPECT_EQ(input.polls(), abandonPoll + 2000 / int(FramePacedClock::frameMillis));
    expectMenuMusicAgain();
    EXPECT_EQ(GetChar(), 0);  // what the mission left is not passed to the menu
    EXPECT_FLOAT_EQ(frameTime, 0.1f);
}

TEST_F(MissionRun, AMissionWonWithTheWholeConvoyGivesOneHundred) {
    // The mission outlasts the briefing's fade, as every real one does.
    const std::string path = writeLevel("Won.lvl", "Falcon", 6);
    ScriptedInput input;
    const FramePacedClock clock(input);
    input.onEveryPoll([](int) { typeText("x"); });
    EXPECT_EQ(runMission(path), 100);
    EXPECT_EQ(currentMission->succeeded, 1);
    expectMenuMusicAgain();
}

// A level is read whole or not at all: one byte more than the limit is refused with a
// line naming the file, wherever the cut would fall, and one of exactly the limit plays.
TEST_F(MissionRun, ALevelOfTheLimitPlaysAndOneByteMoreIsRefusedWithALine) {
    const size_t limit = ReadStream::largestTextFile;
    const std::string level =
        "LEVEL NAME:\nTest Run\nLEVEL BACKGROUND:\nOcean\nLEVEL SUCCESS MINUTES AND SECONDS:\n0\n6\n"
        "CONVOY HEADING DEGREES:\n90\nLEVEL CONVOY SHIPS:\n{\n1\nFreighter\n}\n"
        "CONVOY SHIPS MUST SURVIVE:\n{\n1\nFreighter\n}\n";
    // A comment as long as it takes, then the level ending in the part the cut falls in.
    const auto write = [&](const std::string& name, const std::string& ending, size_t size) {
        const std::string tail = level + ending;
        return folder_.write(name, "#" + std::string(size - tail.size() - 2, ' ') + "\n" + tail);
    };
    const struct {
        const char* inside;
        std::string ending;
    } cuts[] = {
        {"a name", "PLAYER SHIP:\nFalcon"},
        {"a number", "PLAYER SHIP:\nFalcon\nLEVEL GROUND CLOUD COVER:\n8"},
        {"a label", "PLAYER SHIP:\nFalcon\n<RANDOMIZE LEVEL BACKGROUND RGB>"},
        {"a closing brace", "PLAYER SHIP:\nFalcon\nLEVEL END SHIPS:\n{\n1\nFalcon\n}"},
    };
    for (const auto& cut : cuts) {
        SCOPED_TRACE(cut.inside);
        const std::string path = write("Over.lvl", cut.ending, limit + 1);
        auto errors = captureStderr();
        EXPECT_EQ(runMission(path), -2);
        EXPECT_EQ(errors.text(), "Could not read the level file " + path + ": larger than 1 MiB; not read\n");
        EXPECT_EQ(menuMusic_->finished, 0);
        EXPECT_EQ(currentMission, nullptr);
    }

    const std::string path = write("Limit.lvl", cuts[0].ending, limit);
    ScriptedInput input;
    const FramePacedClock clock(input);
    input.onEveryPoll([](int) { typeText("x"); });
    EXPECT_EQ(runMission(path), 100);
    EXPECT_EQ(currentMission->level->playerShip, "Falcon");
}

}  // namespace
