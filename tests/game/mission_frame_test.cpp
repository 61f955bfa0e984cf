/*
 * Drives a mission frame by frame over the fixture's small program state and checks what each
 * frame does. It covers the intro's wait and fade, the pause, skip and quit keys, timed level
 * events and the order of their actions, colour fades, convoy and escort losses, and how failure
 * and success end the mission. Most tests start a mission, often play past the intro with
 * playing(), then set frameTime and call Update through frame(). They then read back the mission's
 * fields, HUD messages, sound channels and backdrop colour. MissionDrawing draws on a real display
 * and counts pixels, and CampaignLevels runs each built level through its whole clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "game/asset_loader.h"
#include "game/backdrop/environment.h"
#include "game/sound/b_channel.h"
#include "game/sound/channel_pool.h"
#include "game/sound/music_player.h"
#include "game/weapons/weapon_factory.h"
#include "game/world/ai_controller.h"
#include "mission_fixture.h"
#include "platform/byte_stream.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/file_system.h"
#include "support/output_capture.h"
#include "support/program_end.h"

namespace {

// Status lines the mission adds to the HUD on losses; the tests compare message text against them
// exactly.
const std::string convoyShipLost = "Mission Status - A convoy ship has been destroyed.";
const std::string tooManyLost =
    "Mission Status - Too many convoy ships have been destroyed.  Survivors return to base.";
const std::string escortShipLost = "Mission Status - An escort ship has been destroyed.";

// A backdrop that only keeps the colour it is given.
class ColourKeeper : public Environment {
public:
    // Stores the colour in the base's r, g and b, which colourOf reads back, so fade tests can see
    // each step without drawing.
    void setRGB(float red, float green, float blue) override {
        r = red;
        g = green;
        b = blue;
    }
};

// Texts in the HUD's own order, which the tests expect newest first.
std::vector<std::string> messageTexts(const Mission& mission) {
    std::vector<std::string> texts;
    for (const auto& message : mission.hud->messages) texts.push_back(message->fullText);
    return texts;
}

std::vector<float> colourOf(const Mission& mission) {
    const Environment& backdrop = *mission.world->environment;
    return {backdrop.r, backdrop.g, backdrop.b};
}

LevelEvent eventOf(int time, std::list<LevelAction> actions) { return LevelEvent{time, std::move(actions)}; }

// The HUD shows a radio message as "sender - text", so this gives "Base - <message>".
RadioAction radio(const std::string& message) { return RadioAction{"Base", message}; }

// Spawn type 1 and any type other than 0 and −1 bring enemies, 0 brings escorts, and −1 adds start
// ships sent flying away; the angle picks the side of the convoy centre.
SpawnAction wave(int type, int angle, std::list<ShipEntry> ships) {
    return SpawnAction{type, angle, std::move(ships)};
}

class MissionFrame : public MissionFixture {
protected:
    // The ColourKeeper goes in before play() so that the intro frames already fade into it. After
    // play() the clock stands 4 s down, for example 296 of 300.
    std::shared_ptr<Mission> playing(std::shared_ptr<Level> level) {
        auto mission = startMission(std::move(level));
        mission->world->environment = std::make_shared<ColourKeeper>();
        play(*mission);
        return mission;
    }

    // The positional channel that took the last sound, and how many sounds were played.
    static const bChannel& lastSound(const Mission& mission) {
        // Both helpers read the pool's next counter: lastSound uses it as an index into the
        // channels, and soundsPlayed uses it as a count.
        const ChannelPool& pool = *mission.world->channelPool;
        return *pool.channels[size_t(pool.next)];
    }
    static int soundsPlayed(const Mission& mission) { return mission.world->channelPool->next; }
};

// Intro order: the clock and frameTime stay at 0 until a key is typed. The next frame sets intro
// to −1 and flushes the keys. The text then fades over 4 s while the clock runs: after 1 s
// fadeAlpha is 1 − 1/4 = 0.75.
TEST_F(MissionFrame, TheIntroHoldsTheClockUntilAKeyThenTheTextFadesOut) {
    auto level = plainLevel(300);
    level->events.push_back(eventOf(0, {radio("Launch")}));
    const auto mission = startMission(level);

    frame(*mission, 0.5f);
    frame(*mission, 0.5f);
    EXPECT_EQ(mission->timeLeft, 300);
    EXPECT_EQ(frameTime, 0);
    EXPECT_EQ(mission->intro, 1);
    EXPECT_EQ(messageTexts(*mission), std::vector<std::string>{"Base - Launch"})
        << "due at once, before any key";
    // The flash drops from full to 0.7 over two half-second frames even though frameTime is zeroed
    // in each.
    EXPECT_FLOAT_EQ(mission->flashAlpha, 0.7f) << "the flash fades while the intro waits";

    typeText("g");
    frame(*mission, 0.5f);
    EXPECT_EQ(mission->intro, -1);
    EXPECT_EQ(mission->timeLeft, 300);
    EXPECT_EQ(GetChar(), 0) << "the keys were flushed";

    frame(*mission, 1.0f);
    EXPECT_EQ(mission->fadeAlpha, 0.75f);
    EXPECT_EQ(mission->timeLeft, 299);
    frame(*mission, 3.0f);
    EXPECT_EQ(mission->fadeAlpha, 0);
    EXPECT_EQ(mission->intro, 0);
    EXPECT_EQ(mission->timeLeft, 296);
    frame(*mission, 10.0f);
    EXPECT_EQ(mission->flashAlpha, 0) << "and stops at 0";
}

// Two hits in one frame toggle only once, and the pausing frame still runs: 296 drops to 295
// before the freeze.
TEST_F(MissionFrame, EscapeTogglesThePauseOnceAFrameAndThePauseFreezesTheMission) {
    const auto mission = playing(plainLevel(300));
    for (int press = 0; press < 2; ++press) {
        pressKey(SDL_SCANCODE_ESCAPE, true);
        pressKey(SDL_SCANCODE_ESCAPE, false);
    }
    frame(*mission, 1.0f);
    EXPECT_EQ(mission->paused, 1);
    EXPECT_EQ(mission->timeLeft, 295) << "the pause holds from the next frame on";
    const float before = mission->timeLeft;
    frame(*mission, 1.0f);
    EXPECT_EQ(mission->paused, 1) << "no new hit, no change";
    EXPECT_EQ(mission->timeLeft, before);
    EXPECT_EQ(frameTime, 0);

    // N resumes, but the frame that reads it stays frozen; the clock moves again only on the frame
    // after.
    hold(SDL_SCANCODE_N);
    frame(*mission, 1.0f);
    EXPECT_EQ(mission->paused, 0);
    EXPECT_EQ(mission->failed, 0);
    EXPECT_EQ(mission->timeLeft, before) << "the resuming frame still stands still";
    frame(*mission, 1.0f);
    EXPECT_EQ(mission->timeLeft, before - 1);

    // With N still held, a fresh Escape pauses and resumes in the same frame.
    pressKey(SDL_SCANCODE_ESCAPE, true);
    frame(*mission, 1.0f);
    pressKey(SDL_SCANCODE_ESCAPE, false);
    EXPECT_EQ(mission->paused, 0) << "N still held resumes at once";
}

// Y is read only inside the pause. With Escape and N in one frame, Y still wins and ends the
// mission as failed.
TEST_F(MissionFrame, YDuringThePauseAbortsTheMissionEvenWithNHeld) {
    const auto mission = playing(plainLevel(300));
    hold(SDL_SCANCODE_Y);
    frame(*mission, 1.0f);
    EXPECT_EQ(mission->failed, 0) << "Y means nothing outside the pause";
    pressKey(SDL_SCANCODE_ESCAPE, true);
    hold(SDL_SCANCODE_N);
    frame(*mission, 1.0f);
    EXPECT_EQ(mission->failed, 1);
    EXPECT_EQ(mission->paused, 0);
}

// A tilde hit is kept until a frame with Shift and Tab held reads it. That frame then skips 30 s
// and scales frameTime to a tenth: 295 − 30 − 0.1 = 264.9 left, which is 35.1 s elapsed.
TEST_F(MissionFrame, ShiftWithTabSlowsTheFrameAndTildeThenSkipsThirtySeconds) {
    auto level = plainLevel(300);
    for (int time : {20, 35, 60})
        level->events.push_back(eventOf(time, {radio("at " + std::to_string(time))}));
    const auto mission = playing(level);
    ASSERT_EQ(mission->timeLeft, 296);

    pressKey(SDL_SCANCODE_GRAVE, true);
    pressKey(SDL_SCANCODE_GRAVE, false);
    frame(*mission, 1.0f);
    EXPECT_EQ(mission->timeLeft, 295) << "tilde alone does nothing";

    hold(SDL_SCANCODE_LSHIFT);
    hold(SDL_SCANCODE_TAB);
    frame(*mission, 1.0f);
    EXPECT_FLOAT_EQ(frameTime, 0.1f);
    // The tilde hit from before was never asked for, so it counts now.
    EXPECT_FLOAT_EQ(mission->timeLeft, 295 - 30 - 0.1f);
    // The event at 20 lies inside the skipped span and never fires, while the one at 35 does. This
    // shows that passing an event's time is not enough to fire it.
    EXPECT_EQ(messageTexts(*mission), std::vector<std::string>{"Base - at 35"})
        << "the event at 20 was passed by the skip, the one at 35 stayed and was due in the frame";

    frame(*mission, 1.0f);
    EXPECT_FLOAT_EQ(mission->timeLeft, 295 - 30 - 0.2f) << "no new hit, no skip";
}

// Q alone keeps the mission running; Q held with the right Windows key ends the program with exit
// code 0.
TEST_F(MissionFrame, QHeldWithAWindowsKeyEndsTheProgram) {
    const auto mission = playing(plainLevel(300));
    hold(SDL_SCANCODE_Q);
    frame(*mission, 0.1f);
    hold(SDL_SCANCODE_RGUI);
    EXPECT_EQ(expectProgramEnd([&] { frame(*mission, 0.1f); }).code, 0);
}

// Play leaves 4 s elapsed, so the 5 s frame reaches 9 and fires nothing. The 1 s frame after
// reaches 10 and fires both 10 s events, in level order. Fired events leave level->events, so each
// one fires only once.
TEST_F(MissionFrame, DueEventsFireOnceInLevelOrderWhenTheirTimeEqualsTheElapsedTime) {
    auto level = plainLevel(300);
    level->events.push_back(eventOf(10, {radio("first")}));
    level->events.push_back(eventOf(12, {radio("later")}));
    level->events.push_back(eventOf(10, {radio("second")}));
    const auto mission = playing(level);
    frame(*mission, 5.0f);
    EXPECT_TRUE(mission->hud->messages.empty());
    frame(*mission, 1.0f);
    EXPECT_EQ(messageTexts(*mission), (std::vector<std::string>{"Base - second", "Base - first"}));
    ASSERT_EQ(mission->level->events.size(), 1u);
    frame(*mission, 1.0f);
    EXPECT_EQ(mission->hud->messages.size(), 2u);
    frame(*mission, 1.0f);
    EXPECT_EQ(mission->hud->messages.size(), 3u);
    EXPECT_TRUE(mission->level->events.empty());
}

// Calls ExecuteEvent straight on a mission still in its intro. The scripted draws prove the colour
// action runs before the spawn even though it is listed last. The five draws at 0.5 go to the
// random colour, and 0.0 and 0.999 then set the raider 300 px off each axis of the point 5000 px
// along 90 degrees.
TEST_F(MissionFrame, AnEventRunsItsColourActionsFirstThenMusicThenSpawnsThenRadio) {
    const auto mission = startMission(plainLevel(300));
    mission->world->environment = std::make_shared<ColourKeeper>();
    // The random colour takes five draws; the raider's offsets are the two after them.
    scriptRandomDraws({0.5, 0.5, 0.5, 0.5, 0.5, 0.0, 0.999});
    mission->ExecuteEvent(eventOf(
        0, {radio("incoming"), wave(1, 90, entries({"Raider"}, 1)), BackgroundColourAction{1, 0, 0, 0, 0}}));
    ASSERT_EQ(mission->enemyShips.size(), 1u);
    EXPECT_EQ(mission->enemyShips.front()->x, 300);
    EXPECT_EQ(mission->enemyShips.front()->y, 5000 - 300);
    EXPECT_EQ(messageTexts(*mission), std::vector<std::string>{"Base - incoming"});
    // Mode 1 with no duration also sets the fade targets to the new colour, so an unfinished fade
    // cannot pull the backdrop elsewhere.
    EXPECT_EQ((std::vector<float>{mission->fadeToRed, mission->fadeToGreen, mission->fadeToBlue}),
              colourOf(*mission))
        << "a running fade would end on the new random colour";
}

// Each wave's marker sits 5000 px from the convoy centre (100, 200) along its angle: 90 gives
// (100, 5200) and 180 gives (−4900, 200). Enemy markers are red and escort markers green. The
// escort count of 2 includes the player.
TEST_F(MissionFrame, SpawnActionsPlaceTheirShipsFromTheConvoyCentreByType) {
    const auto mission = startMission(plainLevel(300, 0));
    mission->convoyCentreX = 100;
    mission->convoyCentreY = 200;
    const auto lastMarker = [&] {
        const RadarMarker& marker = *mission->hud->radarMarkers.back();
        return std::vector<int>{marker.x, marker.y, marker.red, marker.green, marker.blue};
    };

    mission->ExecuteEvent(eventOf(0, {wave(1, 90, entries({"Raider", "Raider"}, 1))}));
    EXPECT_EQ(mission->enemyShips.size(), 2u);
    EXPECT_EQ(lastMarker(), (std::vector<int>{100, 5200, 255, 0, 0}));

    mission->ExecuteEvent(eventOf(0, {wave(0, 180, entries({"Guard"}))}));
    EXPECT_EQ(mission->escortShips.size(), 2u);
    EXPECT_EQ(lastMarker(), (std::vector<int>{-4900, 200, 0, 200, 0}));

    mission->ExecuteEvent(eventOf(0, {wave(7, 0, entries({"Raider"}, 7))}));
    EXPECT_EQ(mission->enemyShips.size(), 3u) << "any other type brings raiders";
    EXPECT_EQ(lastMarker(), (std::vector<int>{5100, 200, 255, 0, 0}));

    const size_t markers = mission->hud->radarMarkers.size();
    // Type −1 adds the Guard to startShips, not escortShips, and orders it to fly 1000 × 5000 px
    // out: 5,000,000 + 100 on x.
    mission->ExecuteEvent(eventOf(0, {wave(-1, 0, entries({"Guard"}, -1))}));
    EXPECT_EQ(mission->escortShips.size(), 1u);
    ASSERT_EQ(mission->startShips.size(), 1u);
    const auto& flight = dynamic_cast<const AIController&>(*mission->startShips.front()->controller);
    EXPECT_EQ(flight.wantedOrder, "fly-to");
    EXPECT_EQ(flight.flyToX, 5000100.0f) << "a thousand spawn distances out";
    EXPECT_EQ(flight.flyToY, 200.0f);
    EXPECT_EQ(mission->hud->radarMarkers.size(), markers) << "retiring shows no marker";
}

// The playing Calm track gets fadeDirection −1 and stays in the player's list while Battle starts
// looping without end at volume 0.3.
TEST_F(MissionFrame, AMusicActionFadesOutWhatPlaysAndLoopsTheNewTrackAtLowVolume) {
    const auto mission = startMission(plainLevel(300));
    const auto calm = MusicTrack::Play(musicSounds->Get("Calm"), musicPlayer, 0.5f, 1, -1);
    mission->ExecuteEvent(eventOf(0, {MusicAction{"Battle"}}));
    EXPECT_EQ(calm->fadeDirection, -1);
    ASSERT_EQ(musicPlayer->tracks.size(), 2u);
    const MusicTrack& battle = *musicPlayer->tracks.back();
    EXPECT_EQ(battle.sound, musicSounds->Get("Battle"));
    EXPECT_EQ(battle.volume, 0.3f);
    EXPECT_EQ(battle.loop, 1);
    EXPECT_EQ(battle.duration, MusicTrack::endless);
    EXPECT_EQ(battle.fadeDirection, 0);
}

// The sender text keeps its %N as given. The radio sound plays on a positional channel at the
// player's position truncated toward zero, so 12.7 gives 12 and −3.2 gives −3.
TEST_F(MissionFrame, ARadioActionPlaysTheRadioSoundAtThePlayerAndAddsTheMessage) {
    const auto mission = startMission(plainLevel(300));
    player(*mission)->x = 12.7f;
    player(*mission)->y = -3.2f;
    mission->ExecuteEvent(eventOf(0, {RadioAction{"Cmdr %N", "Hold the line."}}));
    EXPECT_EQ(messageTexts(*mission), std::vector<std::string>{"Cmdr %N - Hold the line."});
    EXPECT_EQ(mission->hud->messages.front()->red, 255);
    const bChannel& channel = lastSound(*mission);
    EXPECT_EQ(channel.sound, soundEffects->Get("radio_message"));
    EXPECT_EQ(channel.baseVolume, 0.2f);
    EXPECT_EQ(channel.tag, 1);
    EXPECT_EQ(channel.x, 12);
    EXPECT_EQ(channel.y, -3);
}

// A fade from white to (0, 0, 0.5) over 4 s moves by a quarter per second: after 1 s blue is 1 −
// 0.5/4 = 0.875. The last frame lands exactly on the target and sets fadeDuration to 0. After that
// the fade no longer overwrites colours set elsewhere.
TEST_F(MissionFrame, AColourFadeMovesLinearlyAndEndsExactlyOnItsTarget) {
    const auto mission = playing(plainLevel(300));
    mission->world->environment->setRGB(1, 1, 1);
    mission->ExecuteEvent(eventOf(0, {BackgroundColourAction{0, 0, 0, 0.5f, 4}}));
    frame(*mission, 1.0f);
    EXPECT_EQ(colourOf(*mission), (std::vector<float>{0.75f, 0.75f, 0.875f}));
    frame(*mission, 3.0f);
    EXPECT_EQ(colourOf(*mission), (std::vector<float>{0, 0, 0.5f}));
    EXPECT_EQ(mission->fadeDuration, 0);
    mission->world->environment->setRGB(0.2f, 0.2f, 0.2f);
    frame(*mission, 1.0f);
    EXPECT_EQ(colourOf(*mission), (std::vector<float>{0.2f, 0.2f, 0.2f})) << "the fade has ended";
}

// Mode 1 with a duration, mode 2 and mode −1 change nothing and take no random draw. Rnd still
// returns the scripted 0.1 afterwards.
TEST_F(MissionFrame, ColourActionsThatAreNeitherAFadeNorAChangeDoNothing) {
    const auto mission = playing(plainLevel(300));
    mission->world->environment->setRGB(0.4f, 0.5f, 0.6f);
    for (const BackgroundColourAction& action :
         {BackgroundColourAction{1, 0, 0, 0, 2}, BackgroundColourAction{2, 0.1f, 0.1f, 0.1f, 0},
          BackgroundColourAction{-1, 0.1f, 0.1f, 0.1f, 3}}) {
        scriptRandomDraws({0.1});
        mission->ExecuteEvent(eventOf(0, {action}));
        EXPECT_EQ(colourOf(*mission), (std::vector<float>{0.4f, 0.5f, 0.6f})) << "mode " << action.mode;
        EXPECT_EQ(mission->fadeDuration, 0);
        EXPECT_EQ(Rnd(0, 1), 0.1f) << "no draw was taken";
    }
    mission->ExecuteEvent(eventOf(0, {BackgroundColourAction{0, 0.1f, 0.2f, 0.3f, 0}}));
    EXPECT_EQ(colourOf(*mission), (std::vector<float>{0.1f, 0.2f, 0.3f})) << "a colour at once";
}

// With three convoy ships and two that must survive, each loss is announced with a radio sound at
// volume 0.4. The first loss leaves 2 of 3, which truncates to 66 %. The second leaves 1 < 2, adds
// the too-many line and fails the mission.
TEST_F(MissionFrame, ConvoyLossesAreAnnouncedAndTooManyFailTheMission) {
    auto level = plainLevel(300);
    level->convoyShips = entries({"Freighter", "Freighter", "Freighter"});
    level->mustSurviveShips = entries({"Freighter", "Freighter"});
    const auto mission = playing(level);
    const auto kill = [&](size_t index) {
        (*std::next(mission->convoyShips.begin(), long(index)))->health = 0;
    };

    kill(0);
    frame(*mission, 0.1f);
    EXPECT_EQ(messageTexts(*mission), std::vector<std::string>{convoyShipLost});
    EXPECT_EQ(lastSound(*mission).baseVolume, 0.4f);
    EXPECT_EQ(mission->survivalPercent, 66);
    EXPECT_EQ(mission->failed, 0);

    kill(0);
    frame(*mission, 0.1f);
    EXPECT_EQ(messageTexts(*mission), (std::vector<std::string>{tooManyLost, convoyShipLost}));
    EXPECT_EQ(mission->survivalPercent, 33);
    EXPECT_EQ(mission->failed, 1);

    // After the failure, further losses still play the sound and lower the percentage, but add no
    // message.
    const int sounds = soundsPlayed(*mission);
    kill(0);
    frame(*mission, 0.1f);
    EXPECT_EQ(soundsPlayed(*mission), sounds + 1) << "the radio still sounds";
    EXPECT_EQ(mission->hud->messages.size(), 2u) << "but no message is added";
    EXPECT_EQ(mission->survivalPercent, 0);
}

// Three ships are alive against four listed convoy entries, so each case reports 3/4 = 75 %. An
// entry needs a live ship of the same type name, compared case-sensitively; no ship counts for two
// entries. With no entries the convoy counts as intact.
TEST_F(MissionFrame, EachMustSurviveEntryNeedsALivingConvoyShipOfItsOwn) {
    const auto mission = startMission(plainLevel(300));
    for (const char* type : {"Freighter", "Guard", "Freighter"}) {
        Ship* ship = mission->world->keep(
            WeaponFactory::CreateArmedShip(0, 0, shipinfo::Find(type), mission->world.get()));
        mission->convoyShips.push_back(ship);
    }
    mission->level->convoyShips = entries({"Freighter", "Guard", "Freighter", "Freighter"});
    const struct {
        std::list<ShipEntry> mustSurvive;
        int intact;
    } cases[] = {
        {{}, 1},
        {entries({"Guard"}), 1},
        {entries({"Freighter", "Freighter", "Guard"}), 1},
        {entries({"Guard", "Guard"}), 0},
        {entries({"Freighter", "Freighter", "Freighter"}), 0},
        {entries({"freighter"}), 0},
    };
    for (const auto& c : cases) {
        mission->level->mustSurviveShips = c.mustSurvive;
        EXPECT_EQ(mission->ConvoyIntact(), c.intact) << c.mustSurvive.size() << " entries";
        EXPECT_EQ(mission->survivalPercent, 75);
    }
}

// 53 of 100 gives 52, not 53: in float arithmetic the share lands a hair under 53 before it is
// truncated.
TEST_F(MissionFrame, TheSurvivalPercentageTruncatesInSinglePrecision) {
    const auto mission = startMission(plainLevel(300));
    mission->level->convoyShips.assign(100, ShipEntry{"Freighter", 0});
    for (int i = 0; i < 53; ++i)
        mission->convoyShips.push_back(mission->world->keep(
            WeaponFactory::CreateArmedShip(0, 0, shipinfo::Find("Freighter"), mission->world.get())));
    mission->ConvoyIntact();
    EXPECT_EQ(mission->survivalPercent, 52);
}

// Two convoy deaths and one escort death in one frame give one message and one sound per list. The
// escort line is newer and its sound at 0.3 is the last played. Health below 0 counts as dead, and
// dead ships leave their lists.
TEST_F(MissionFrame, EscortLossesAreAnnouncedOncePerFrameAndList) {
    auto level = plainLevel(300);
    level->convoyShips = entries({"Freighter", "Freighter", "Freighter"});
    level->escortShips = entries({"Guard", "Guard"});
    const auto mission = playing(level);
    const int sounds = soundsPlayed(*mission);
    for (Ship* ship : {mission->convoyShips.front(), mission->convoyShips.back()}) ship->health = 0;
    for (Ship* ship : mission->escortShips)
        if (ship != player(*mission)) ship->health = -5;
    frame(*mission, 0.1f);
    EXPECT_EQ(messageTexts(*mission), (std::vector<std::string>{escortShipLost, convoyShipLost}));
    EXPECT_EQ(soundsPlayed(*mission), sounds + 2);
    EXPECT_EQ(lastSound(*mission).baseVolume, 0.3f);
    EXPECT_EQ(mission->convoyShips.size(), 1u);
    EXPECT_EQ(mission->escortShips.size(), 1u);
}

// The player is counted as an escort, so its death brings the escort line and fails the mission.
// The failure delay is set to 2 and loses this frame's 0.5 s at once.
TEST_F(MissionFrame, ThePlayersDeathFailsTheMissionAndKeysWaitForTheFailureScreen) {
    const auto mission = playing(plainLevel(300));
    mission->failureDelay = 0;
    player(*mission)->health = 0;
    typeText("a");
    frame(*mission, 0.5f);
    EXPECT_EQ(mission->failed, 1);
    EXPECT_EQ(messageTexts(*mission), std::vector<std::string>{escortShipLost});
    EXPECT_FLOAT_EQ(mission->failureDelay, 1.5f) << "armed at 2 and counted down in the same frame";

    // Characters typed while the delay runs are dropped. The first key after the delay has reached
    // 0 requests the exit, and the clock keeps running behind the failure screen.
    typeText("b");
    frame(*mission, 1.0f);
    typeText("c");
    frame(*mission, 1.0f);
    EXPECT_EQ(mission->failureDelay, 0);
    EXPECT_EQ(mission->exitRequested, 0) << "characters typed during the delay are dropped";
    const float clock = mission->timeLeft;
    typeText("d");
    frame(*mission, 1.0f);
    EXPECT_EQ(mission->exitRequested, 1);
    EXPECT_EQ(mission->timeLeft, clock - 1) << "the scene goes on behind the failure screen";
}

// Each timer counts down only in its own state: failureDelay while failed and successFade while
// succeeded. A zero frameTime leaves them alone, and a 5 s frame clamps both at 0.
TEST_F(MissionFrame, ResultTimersRunOnlyInTheirStateAndStopAtZero) {
    const auto mission = startMission(plainLevel(300));
    frameTime = 0.5f;
    mission->RunDownResultTimers();
    EXPECT_EQ(mission->failureDelay, 2);
    EXPECT_EQ(mission->successFade, 2);
    mission->failed = 1;
    mission->RunDownResultTimers();
    EXPECT_EQ(mission->failureDelay, 1.5f);
    EXPECT_EQ(mission->successFade, 2);
    frameTime = 0;
    mission->RunDownResultTimers();
    EXPECT_EQ(mission->failureDelay, 1.5f) << "paused";
    frameTime = 5;
    mission->succeeded = 1;
    mission->RunDownResultTimers();
    EXPECT_EQ(mission->failureDelay, 0);
    EXPECT_EQ(mission->successFade, 0);
}

// A player 8200 px from the convoy ship fails the mission without any message or sound, even in a
// 0.001 s frame.
TEST_F(MissionFrame, StrayingBeyondTheFailDistanceFailsSilently) {
    auto level = plainLevel(300);
    level->convoyShips = entries({"Freighter"});
    const auto mission = playing(level);
    const int sounds = soundsPlayed(*mission);
    Ship* convoyShip = mission->convoyShips.front();
    Ship* hawk = player(*mission);
    hawk->x = convoyShip->x;
    hawk->y = convoyShip->y + 8200;
    frame(*mission, 0.001f);
    EXPECT_EQ(mission->failed, 1);
    EXPECT_TRUE(mission->hud->messages.empty());
    EXPECT_EQ(soundsPlayed(*mission), sounds);
}

// A 10 s level has 6 s left after play. The frame that runs it out marks success, and the closing
// text starts a frame later at alpha 0.
TEST_F(MissionFrame, TheClockRunningOutWinsAndTheClosingTextTakesAKeyOnceFullyShown) {
    const auto mission = playing(plainLevel(10));
    ASSERT_EQ(mission->timeLeft, 6);
    frame(*mission, 6.0f);
    EXPECT_EQ(mission->succeeded, 1);
    EXPECT_EQ(mission->outro, 0) << "the closing text starts a frame later";

    // The 'a' typed here is dropped, because keys count only once the text is fully shown. The
    // text then fades in over 4 s (0.5 after 2 s) while the clock holds at 0.
    typeText("a");
    frame(*mission, 2.0f);
    EXPECT_EQ(mission->outro, 1);
    EXPECT_EQ(mission->fadeAlpha, 0) << "shown from this frame, fading in from the next";
    frame(*mission, 2.0f);
    EXPECT_EQ(mission->fadeAlpha, 0.5f);
    EXPECT_EQ(mission->timeLeft, 0) << "the clock stops";
    EXPECT_EQ(GetChar(), 0) << "keys are dropped while the text fades in";

    frame(*mission, 2.0f);
    EXPECT_EQ(mission->fadeAlpha, 1);
    EXPECT_EQ(mission->exitRequested, 0);
    typeText("b");
    frame(*mission, 0.1f);
    EXPECT_EQ(mission->fadeAlpha, 1);
    EXPECT_EQ(mission->exitRequested, 1);
    EXPECT_EQ(mission->failed, 0);
}

// A 1 s level wins while the briefing is still fading. The next frame ends the intro and starts
// the closing text, which reaches full alpha within four one-second frames.
TEST_F(MissionFrame, AClockThatRunsOutDuringTheBriefingEndsItSoTheClosingTextCompletes) {
    const auto mission = startMission(plainLevel(1));
    typeText("x");
    frame(*mission, 0);
    frame(*mission, 1.0f);
    ASSERT_EQ(mission->succeeded, 1);
    ASSERT_EQ(mission->intro, -1) << "the briefing is still fading";
    frame(*mission, 0.5f);
    EXPECT_EQ(mission->outro, 1);
    EXPECT_EQ(mission->intro, 0);
    for (int second = 0; second < 4; ++second) frame(*mission, 1.0f);
    EXPECT_EQ(mission->fadeAlpha, 1);
    typeText("x");
    frame(*mission, 0.1f);
    EXPECT_EQ(mission->exitRequested, 1);
}

// Shift, Tab and a tilde hit before the first frame skip 30 s of a 20 s level, so the mission wins
// during the briefing. The typed ` also serves as the key that ends the intro's wait.
TEST_F(MissionFrame, ASkipThatWinsDuringTheBriefingStillLetsTheMissionEnd) {
    const auto mission = startMission(plainLevel(20));
    hold(SDL_SCANCODE_LSHIFT);
    hold(SDL_SCANCODE_TAB);
    pressKey(SDL_SCANCODE_GRAVE, true);
    typeText("`");
    frame(*mission, 0.5f);
    ASSERT_EQ(mission->succeeded, 1);
    ASSERT_NE(mission->intro, 0) << "won while the briefing still shows";
    int frames = 0;
    while (mission->exitRequested == 0 && frames < 1000) {
        typeText("x");
        frame(*mission, 1.0f);
        ++frames;
    }
    EXPECT_EQ(mission->exitRequested, 1);
    EXPECT_EQ(mission->intro, 0);
    EXPECT_EQ(frames, 2) << "the closing text takes over the briefing's alpha, so it is shown almost at once";
}

// After the win, losing the convoy below its must-survive count still brings the too-many line,
// but the mission does not fail. Later losses sound the radio without adding a message.
TEST_F(MissionFrame, AConvoyLostAfterTheWinIsAnnouncedOnceButTheWinStands) {
    auto level = plainLevel(5);
    level->convoyShips = entries({"Freighter", "Freighter", "Freighter"});
    level->mustSurviveShips = entries({"Freighter", "Freighter", "Freighter"});
    const auto mission = playing(level);
    frame(*mission, 1.0f);
    ASSERT_EQ(mission->succeeded, 1);
    mission->convoyShips.front()->health = 0;
    frame(*mission, 0.5f);
    EXPECT_EQ(messageTexts(*mission), std::vector<std::string>{tooManyLost});
    EXPECT_EQ(mission->failed, 0);
    EXPECT_EQ(mission->succeeded, 1);
    EXPECT_EQ(mission->survivalPercent, 66);

    const int sounds = soundsPlayed(*mission);
    mission->convoyShips.front()->health = 0;
    frame(*mission, 0.5f);
    EXPECT_EQ(soundsPlayed(*mission), sounds + 1) << "the radio still sounds";
    EXPECT_EQ(messageTexts(*mission), std::vector<std::string>{tooManyLost}) << "but no message is added";
    EXPECT_EQ(mission->survivalPercent, 33);
    EXPECT_EQ(mission->failed, 0);
}

// A start ship moved to (3000, 0) is taken out of both startShips and the world's ship list within
// one short frame.
TEST_F(MissionFrame, StartShipsFarFromThePlayerAreCulledEachFrame) {
    auto level = plainLevel(300);
    level->startShips = entries({"Raider"});
    const auto mission = playing(level);
    Ship* idle = mission->startShips.front();
    idle->x = 3000;
    idle->y = 0;
    frame(*mission, 0.01f);
    EXPECT_TRUE(mission->startShips.empty());
    EXPECT_EQ(std::count(mission->world->ships.begin(), mission->world->ships.end(), idle), 0);
}

// The mission's own drawing on a real display: the flash, the text boxes and the
// pause question, each where it belongs.
class MissionDrawing : public MissionFrame {
protected:
    // Opens a real 400 × 300 display; the test stops here without one.
    void SetUp() override {
        MissionFrame::SetUp();
        ASSERT_TRUE(openDisplay(400, 300, 0, 60)) << "no GL display: run with SDL_VIDEODRIVER=offscreen";
    }

    // Pixels of that colour inside the rectangle.
    static int countColour(int x, int y, int width, int height, int red, int green, int blue) {
        // Reads the rectangle's pixels with red in the low byte, then green, then blue. Each
        // channel may be off by up to 8.
        const Pixmap pixels = readDisplayPixels(x, y, width, height);
        return int(std::count_if(pixels.pixels.begin(), pixels.pixels.end(), [&](uint32_t value) {
            return std::abs(int(value & 0xFF) - red) <= 8 && std::abs(int(value >> 8 & 0xFF) - green) <= 8 &&
                   std::abs(int(value >> 16 & 0xFF) - blue) <= 8;
        }));
    }
    // The stdout capture lives until the end of the method, so Draw's output stays off the test
    // output.
    void drawFrame(Mission& mission) {
        clearDisplay();
        const auto quiet = captureStdout();
        mission.Draw();
    }
};

// At start the flash covers all 400 × 300 = 120,000 pixels in white.
TEST_F(MissionDrawing, TheWhiteFlashCoversTheStartAndTheTextBoxesShowTheirStates) {
    const auto mission = startMission(plainLevel(300));
    drawFrame(*mission);
    EXPECT_EQ(countColour(0, 0, 400, 300, 255, 255, 255), 400 * 300) << "the flash at full alpha";

    // The player's ship stands at the centre (200, 150); the boxes are read left of it.
    mission->flashAlpha = 0;
    drawFrame(*mission);
    EXPECT_GT(countColour(86, 63, 100, 30, 255, 255, 255), 20) << "the description at (80, 60)";
    EXPECT_EQ(countColour(86, 123, 100, 30, 255, 255, 255), 0) << "no closing text yet";

    // With the intro cleared and the outro set, the description box empties and the closing text
    // shows below it.
    mission->intro = 0;
    mission->outro = 1;
    drawFrame(*mission);
    EXPECT_EQ(countColour(86, 63, 100, 30, 255, 255, 255), 0);
    EXPECT_GT(countColour(86, 123, 100, 30, 255, 255, 255), 20) << "the closing text at (80, 120)";

    mission->outro = 0;
    // While paused, the cyan question is drawn at (120, 135).
    mission->paused = 1;
    drawFrame(*mission);
    EXPECT_GT(countColour(120, 135, 160, 30, 0, 255, 255), 20) << "the cyan question at (120, 135)";
}

// The built content, played: every campaign level through its whole clock, with its
// real ship types, weapons, effects, sounds, music and display images.
class CampaignLevels : public ProgramStateTest {
protected:
    // Loads the built assets before opening a 320 × 240 display, so the levels' real images and
    // sounds are there.
    void SetUp() override {
        useBuiltAssets();
        ASSERT_TRUE(openDisplay(320, 240, 0, 60)) << "no GL display: run with SDL_VIDEODRIVER=offscreen";
    }

    // Folder of the built data, joined at compile time from the build folder macro.
    static inline const std::string dataFolder = TALVORIC_BUILD_DIR "/Data";
};

TEST_F(CampaignLevels, EachLevelRunsItsWholeClockWithEveryEventFired) {
    int levels = 0;
    for (const std::string& name : listFolder(dataFolder + "/Levels")) {
        // Random.lvl and any file not ending in .lvl are skipped.
        if (name == "Random.lvl" || !name.ends_with(".lvl")) continue;
        SCOPED_TRACE(name);
        const std::string path = dataFolder + "/Levels/" + name;
        std::optional<ReadStream> stream = ReadStream::open(path);
        ASSERT_TRUE(stream);
        const auto mission = Mission::Create(Level::Load(*stream, path));
        auto quiet = captureStdout();
        mission->Start();
        ASSERT_NE(mission->world->playerController, nullptr);
        // This key ends the intro's wait on the first Update.
        typeText("x");
        const int seconds = mission->level->successSeconds;
        size_t mostRaiders = 0;
        // The loop runs seconds + 6 one-second frames. That covers the frame held by the intro's
        // wait and leaves a margin past the clock. The mission is drawn every 30 frames.
        for (int frame = 0; frame <= seconds + 5; ++frame) {
            frameTime = 1.0f;
            mission->Update();
            mostRaiders = std::max(mostRaiders, mission->enemyShips.size());
            if (frame % 30 == 0) {
                mission->Draw();
                clearDisplay();
            }
        }
        quiet.drop();
        // Each level must fire all its events, bring at least one raider and end in either failure
        // or success.
        EXPECT_TRUE(mission->level->events.empty()) << mission->level->events.size() << " events never fired";
        EXPECT_GT(mostRaiders, 0u) << "raiders came";
        EXPECT_TRUE(mission->failed == 1 || mission->succeeded == 1);
        ++levels;
    }
    // At least seven levels must have been found and run.
    EXPECT_GE(levels, 7);
}

}  // namespace
