/*
 * Checks how a Mission built from a level sets up its world and keeps it running. Start places the
 * player, convoy, formation escorts and start ships; SpawnEnemies, SpawnEscorts, RetireEscorts and
 * the end-ship group add or move ships; the per-frame helpers RemoveDead, UpdateConvoyCentre,
 * CheckPlayerDistance, CullRetired and SkipTime compute the rest. Levels come from the fixture's
 * plainLevel and entries, and random draws are scripted in call order so that positions can be
 * worked out exactly. Ships are checked through the world's ship and controller lists, and the
 * last test checks that the world stays alive until the mission holding it is dropped.
 */
#include "game/mission/mission.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "game/backdrop/ocean_environment.h"
#include "game/weapons/weapon_factory.h"
#include "game/world/ai_controller.h"
#include "game/world/escort_pilot.h"
#include "game/world/math_util.h"
#include "game/world/player_controller.h"
#include "game/world/raider_pilot.h"
#include "mission_fixture.h"
#include "support/output_capture.h"

namespace {

using MissionSetUp = MissionFixture;

// Linear search by pointer identity. The overload below does the same for controllers.
bool holds(const std::list<Ship*>& ships, const Ship* ship) {
    return std::find(ships.begin(), ships.end(), ship) != ships.end();
}

bool holds(const std::list<ShipController*>& controllers, const ShipController* controller) {
    return std::find(controllers.begin(), controllers.end(), controller) != controllers.end();
}

// A dynamic_cast to a reference throws std::bad_cast when the controller is no AIController, so a
// wrong kind fails the test as an exception.
const AIController& aiOf(const Ship& ship) { return dynamic_cast<const AIController&>(*ship.controller); }

// The pilot of that kind in the world's controllers that flies the ship, or null.
template <typename PilotKind>
PilotKind* pilotOf(const Mission& mission, const Ship* ship) {
    // Matches through each pilot's inner aiController and returns the first match in list order.
    for (ShipController* controller : mission.world->controllers)
        if (auto* pilot = dynamic_cast<PilotKind*>(controller); pilot && pilot->aiController->ship == ship)
            return pilot;
    return nullptr;
}

// Steps from the front, so index must be below the list's size.
Ship* nth(const std::list<Ship*>& ships, size_t index) { return *std::next(ships.begin(), long(index)); }

// A ship of the type at (x, y), kept alive by the mission's world and put in `list`.
Ship* placeShip(Mission& mission, const char* type, float x, float y, std::list<Ship*>& list) {
    // The ship is created at the origin and moved afterwards. The world's keep holds it alive,
    // while the list only gets the pointer.
    Ship* ship =
        mission.world->keep(WeaponFactory::CreateArmedShip(0, 0, shipinfo::Find(type), mission.world.get()));
    ship->x = x;
    ship->y = y;
    list.push_back(ship);
    return ship;
}

TEST_F(MissionSetUp, CreateGivesAnEmptyWorldTheDisplayAndTheClock) {
    const auto mission = Mission::Create(plainLevel(250));
    // Create also sets currentMission, and the world's escortShips points at the mission's own
    // list rather than a copy.
    EXPECT_EQ(currentMission, mission);
    EXPECT_EQ(mission->world->escortShips, &mission->escortShips);
    EXPECT_TRUE(mission->world->ships.empty());
    EXPECT_TRUE(mission->hud->messages.empty());
    // timeLeft starts at the level's length, 250 here.
    EXPECT_EQ(mission->timeLeft, 250);
    EXPECT_EQ(mission->failureDelay, 2);
    EXPECT_EQ(mission->successFade, 2);
    EXPECT_EQ(mission->intro, 1);
    EXPECT_EQ(mission->fadeAlpha, 1);
    EXPECT_EQ(mission->flashAlpha, 1);
    EXPECT_EQ(mission->survivalPercent, 100);
    EXPECT_EQ((std::vector<int>{mission->warningDistance, mission->failDistance, mission->eventSpawnDistance,
                                mission->radarRange, mission->endShipDistance, mission->endShipTime}),
              (std::vector<int>{6500, 8000, 5000, 2500, 4000, 40}));
}

TEST_F(MissionSetUp, ThePlayerStartsAtTheOriginAlongTheConvoyHeadingAndIsAddedLast) {
    auto level = plainLevel(300, 30);
    level->convoyShips = entries({"Freighter"});
    level->startShips = entries({"Raider"});
    const auto mission = startMission(level);
    Ship* hawk = player(*mission);
    ASSERT_NE(hawk, nullptr);
    EXPECT_EQ(hawk->type->name, "Hawk");
    EXPECT_EQ(hawk->x, 0);
    EXPECT_EQ(hawk->y, 0);
    EXPECT_EQ(hawk->heading, 30);
    // The player gets the Hawk's minimum speed, 60, and the convoy heading, 30.
    EXPECT_EQ(hawk->speed, 60) << "the type's minimum speed";
    EXPECT_NE(dynamic_cast<PlayerController*>(mission->world->playerController), nullptr);
    EXPECT_EQ(mission->world->playerController->team, 0);
    EXPECT_EQ(mission->escortShips.front(), hawk);
    EXPECT_EQ(mission->world->ships.back(), hawk);
    EXPECT_EQ(mission->world->controllers.back(), mission->world->playerController);
    // One convoy ship, one start ship and the player make three ships and three controllers, and
    // the player's are appended last.
    EXPECT_EQ(mission->world->ships.size(), 3u);
    EXPECT_EQ(mission->world->controllers.size(), 3u);
    // The start marker and the formation's marker, both green at the origin.
    ASSERT_EQ(mission->hud->radarMarkers.size(), 2u);
    for (const auto& marker : mission->hud->radarMarkers)
        EXPECT_EQ((std::vector<int>{marker->x, marker->y, marker->red, marker->green, marker->blue}),
                  (std::vector<int>{0, 0, 0, 200, 0}));
}

TEST_F(MissionSetUp, TheConvoyLineRunsAlongTheHeadingWithScatterAndGaps) {
    auto level = plainLevel(300, 0);
    level->convoyShips = entries({"Freighter", "Freighter", "Freighter"});
    // Per ship: the y offset, the x offset, then the gap to the next one.
    scriptRandomDraws({0.0, 0.999, 0.0, 0.5, 0.5, 0.999, 0.999, 0.0, 0.5});
    // Each convoy ship uses three draws in turn, so the nine scripted values fix all three
    // positions.
    const auto mission = startMission(level);
    ASSERT_EQ(mission->convoyShips.size(), 3u);
    // Ships are placed one after another along x, each with its own scatter. The third x is
    // written in the test as 275 + 350 - 50.
    const struct { float x, y; } expected[] = {{50, -250}, {275, -200}, {275 + 350 - 50, -150}};
    size_t index = 0;
    for (const Ship* ship : mission->convoyShips) {
        EXPECT_EQ(ship->x, expected[index].x) << "convoy ship " << index;
        EXPECT_EQ(ship->y, expected[index].y) << "convoy ship " << index;
        EXPECT_EQ(ship->heading, 0) << "along the convoy heading, not against it";
        EXPECT_EQ(ship->speed, 40) << "the type's maximum speed";
        EXPECT_EQ(aiOf(*ship).wantedOrder, "convoy");
        EXPECT_EQ(aiOf(*ship).team, 0);
        EXPECT_TRUE(holds(mission->world->ships, ship));
        EXPECT_TRUE(holds(mission->world->controllers, ship->controller));
        ++index;
    }
}

TEST_F(MissionSetUp, AConvoyHeadingDownTheScreenLinesTheShipsUpBelowTheStart) {
    auto level = plainLevel(300, 90);
    level->convoyShips = entries({"Freighter", "Freighter"});
    scriptRandomDraws({0.5, 0.5, 0.0, 0.5, 0.5, 0.0});
    const auto mission = startMission(level);
    // These draws match those of the second ship in the test above, and with heading 90 the 275
    // step runs along y instead of x.
    EXPECT_EQ(nth(mission->convoyShips, 0)->y, -200);
    EXPECT_EQ(nth(mission->convoyShips, 1)->x, 0);
    EXPECT_EQ(nth(mission->convoyShips, 1)->y, -200 + 275);
    EXPECT_EQ(nth(mission->convoyShips, 1)->heading, 90);
}

TEST_F(MissionSetUp, FormationEscortsStandOnACircleAroundThePlayerAtItsSpeed) {
    const struct {
        int count;
        std::vector<int> angles;
    } cases[] = {{4, {0, 90, 180, 270}}, {7, {0, 51, 102, 153, 204, 255, 306}}, {1, {0}}};
    // Angles step by 360 / count, cut to whole degrees, so seven escorts stand 51 degrees apart,
    // from 0 up to 306.
    for (const auto& c : cases) {
        auto level = plainLevel(300, 45);
        for (int i = 0; i < c.count; ++i) level->escortShips.push_back(ShipEntry{"Guard", 0});
        const auto mission = startMission(level);
        ASSERT_EQ(mission->escortShips.size(), size_t(c.count + 1));
        size_t index = 0;
        for (const Ship* escort : mission->escortShips) {
            if (escort == player(*mission)) continue;
            const float angle = static_cast<float>(c.angles[index]);
            // Positions are 150 times the cosine and sine of the angle, truncated. At 51 degrees
            // that is x 94 and y 116.
            EXPECT_EQ(escort->x, std::trunc(150 * double{MathUtil::Cos(angle)}))
                << c.count << " escorts, " << angle;
            EXPECT_EQ(escort->y, std::trunc(150 * double{MathUtil::Sin(angle)}))
                << c.count << " escorts, " << angle;
            EXPECT_EQ(escort->heading, 45);
            // Escorts take the player's speed of 60, whatever their own type allows.
            EXPECT_EQ(escort->speed, 60) << "the player's speed, not its own";
            EXPECT_EQ(aiOf(*escort).team, 0);
            EXPECT_EQ(aiOf(*escort).wantedOrder, "escort");
            // Both the inner controller and its EscortPilot point at the mission's convoy list,
            // which is what they guard.
            EXPECT_EQ(aiOf(*escort).escortList, &mission->convoyShips);
            const EscortPilot* pilot = pilotOf<EscortPilot>(*mission, escort);
            ASSERT_NE(pilot, nullptr) << "the pilot, not its inner controller, runs in the world";
            EXPECT_EQ(pilot->protectedList, &mission->convoyShips);
            ++index;
        }
    }
}

TEST_F(MissionSetUp, FourEscortsStandOnTheAxes) {
    auto level = plainLevel();
    level->escortShips = entries({"Guard", "Guard", "Guard", "Guard"});
    const auto mission = startMission(level);
    std::vector<std::pair<float, float>> places;
    for (const Ship* escort : mission->escortShips) places.emplace_back(escort->x, escort->y);
    // The player stands first, at the origin, and the escorts follow at 0, 90, 180 and 270
    // degrees. The angles start from 0 whatever the convoy heading.
    EXPECT_EQ(places,
              (std::vector<std::pair<float, float>>{{0, 0}, {150, 0}, {0, 150}, {-150, 0}, {0, -150}}));
}

TEST_F(MissionSetUp, StartShipsWaitIdleAroundTheStartFacingAgainstTheConvoy) {
    auto level = plainLevel(300, 10);
    level->startShips = entries({"Raider", "Guard"});
    // Only the first ship's two draws are scripted. A draw of 0.0 gives +750 on x and 0.9999 gives
    // -750 on y, the edges of the square the later checks allow.
    scriptRandomDraws({0.0, 0.9999});
    const auto mission = startMission(level);
    ASSERT_EQ(mission->startShips.size(), 2u);
    const Ship* first = mission->startShips.front();
    EXPECT_EQ(first->x, 750);
    EXPECT_EQ(first->y, -750);
    for (const Ship* ship : mission->startShips) {
        EXPECT_LE(std::abs(ship->x), 750);
        EXPECT_LE(std::abs(ship->y), 750);
        // Start ships face against the convoy, so heading 10 gives 10 + 180 = 190.
        EXPECT_EQ(ship->heading, 190);
        EXPECT_EQ(ship->speed, ship->type->maxSpeed);
        // An empty order means they only idle until something else orders them.
        EXPECT_EQ(aiOf(*ship).wantedOrder, "");
        EXPECT_EQ(aiOf(*ship).team, 0);
    }
}

TEST_F(MissionSetUp, TheBackdropIsAnOceanOnlyForOceanAndTheColourLineIsAlwaysPrinted) {
    const struct {
        const char* background;
        int colourGiven;
        bool ocean;
        const char* line;
    } cases[] = {
        {"Ocean", 1, true, "0.500000000, 0.250000000, 1.00000000\n"},
        {"ocean", 1, false, "0.500000000, 0.250000000, 1.00000000\n"},
        {"Ocean", 0, true, "0.500000000, 0.250000000, 1.00000000\n"},
    };
    // Only the exact name "Ocean" makes an ocean, so the lower-case case gets some other
    // environment. With colourGiven 0 the ocean stays white whatever red, green and blue the level
    // holds.
    for (const auto& c : cases) {
        auto level = plainLevel();
        level->background = c.background;
        level->colourGiven = c.colourGiven;
        level->red = 0.5f;
        level->green = 0.25f;
        level->blue = 1.0f;
        const auto mission = Mission::Create(level);
        auto printed = captureStdout();
        mission->Start();
        const std::string out = printed.text();
        const auto* ocean = dynamic_cast<OceanEnvironment*>(mission->world->environment.get());
        EXPECT_EQ(ocean != nullptr, c.ocean) << c.background;
        // The colour line ends stdout in every case, even when no ocean uses it.
        EXPECT_TRUE(out.ends_with(c.line)) << out;
        if (ocean) {
            const std::vector<float> colour{ocean->r, ocean->g, ocean->b};
            const std::vector<float> expected =
                c.colourGiven ? std::vector<float>{0.5f, 0.25f, 1.0f} : std::vector<float>{1, 1, 1};
            EXPECT_EQ(colour, expected);
        }
    }
}

TEST_F(MissionSetUp, ShipTypesNoOneDefinesAreSkippedWithALineNamingThem) {
    auto level = plainLevel();
    level->convoyShips = entries({"Freighter", "Galleon", "Freighter"});
    level->escortShips = entries({"Guard", "Ghost"});
    const auto mission = Mission::Create(level);
    auto quiet = captureStdout();
    auto err = captureStderr();
    mission->Start();
    quiet.drop();
    const std::string errors = err.text();
    // Each skipped type is named in quotes, alongside the level's name.
    EXPECT_NE(errors.find("\"Galleon\""), std::string::npos) << errors;
    EXPECT_NE(errors.find("\"Ghost\""), std::string::npos) << errors;
    EXPECT_NE(errors.find("Test Run"), std::string::npos) << "the level is named";
    // One Freighter of three is skipped, and escorts count the player plus the one known Guard.
    // Skipping leaves failed at 0.
    EXPECT_EQ(mission->convoyShips.size(), 2u);
    EXPECT_EQ(mission->escortShips.size(), 2u);
    EXPECT_EQ(mission->failed, 0);
}

TEST_F(MissionSetUp, WithoutThePlayersShipTypeTheMissionEndsAsLostAtOnce) {
    auto level = plainLevel();
    level->playerShip = "Zeppelin";
    level->convoyShips = entries({"Freighter"});
    const auto mission = Mission::Create(level);
    auto quiet = captureStdout();
    auto err = captureStderr();
    mission->Start();
    quiet.drop();
    const std::string errors = err.text();
    EXPECT_NE(errors.find("\"Zeppelin\""), std::string::npos) << errors;
    // An unknown player type fails the mission and asks to exit before any ship is placed.
    EXPECT_EQ(mission->failed, 1);
    EXPECT_EQ(mission->exitRequested, 1);
    EXPECT_TRUE(mission->world->ships.empty());
    // Should a loop run it anyway, a frame does nothing.
    frame(*mission, 0.5f);
    mission->Draw();
    // A frame and a draw of such a mission change nothing, and the clock stays at the level's 300.
    EXPECT_EQ(mission->timeLeft, 300);
}

TEST_F(MissionSetUp, RaidersArriveAroundTheSpawnPointUnderOneRedMarker) {
    auto level = plainLevel(300, 20);
    const auto mission = startMission(level);
    const size_t markers = mission->hud->radarMarkers.size();
    const size_t ships = mission->world->ships.size();

    // An empty list adds neither ships nor a marker.
    mission->SpawnEnemies(1000, 2000, {}, 300);
    EXPECT_TRUE(mission->enemyShips.empty());
    EXPECT_EQ(mission->hud->radarMarkers.size(), markers) << "an empty wave shows nothing";

    scriptRandomDraws({0.0, 0.999});
    mission->SpawnEnemies(1000, 2000, entries({"Raider", "Raider", "Raider"}, 1), 300);
    ASSERT_EQ(mission->enemyShips.size(), 3u);
    // With a spread of 300, draws 0.0 then 0.999 put the first raider at (1000 + 300, 2000 - 300).
    EXPECT_EQ(mission->enemyShips.front()->x, 1300);
    EXPECT_EQ(mission->enemyShips.front()->y, 1700);
    for (const Ship* raider : mission->enemyShips) {
        EXPECT_LE(std::abs(raider->x - 1000), 300);
        EXPECT_LE(std::abs(raider->y - 2000), 300);
        // Raiders face against the convoy heading, 20 + 180, and take the team given in entries,
        // here 1.
        EXPECT_EQ(raider->heading, 200);
        EXPECT_EQ(raider->speed, 180);
        EXPECT_EQ(raider->controller->team, 1);
        EXPECT_EQ(aiOf(*raider).wantedOrder, "attack");
        EXPECT_TRUE(holds(mission->world->ships, raider));
        const RaiderPilot* pilot = pilotOf<RaiderPilot>(*mission, raider);
        ASSERT_NE(pilot, nullptr);
        EXPECT_EQ(pilot->convoyList, &mission->convoyShips);
    }
    EXPECT_EQ(mission->world->ships.size(), ships + 3);
    // A whole wave adds one red marker at its spawn point, whatever the ship count.
    ASSERT_EQ(mission->hud->radarMarkers.size(), markers + 1);
    const auto& marker = *mission->hud->radarMarkers.back();
    EXPECT_EQ((std::vector<int>{marker.x, marker.y, marker.red, marker.green, marker.blue}),
              (std::vector<int>{1000, 2000, 255, 0, 0}));
}

TEST_F(MissionSetUp, JoiningEscortsFlyWithTheConvoyUnderAGreenMarker) {
    const auto mission = startMission(plainLevel());
    // Both Guards join escortShips after the player, hence three entries.
    mission->SpawnEscorts(-500, 40, entries({"Guard", "Guard"}, 0), 300);
    ASSERT_EQ(mission->escortShips.size(), 3u);
    for (const Ship* escort : {nth(mission->escortShips, 1), nth(mission->escortShips, 2)}) {
        // Joining escorts take speed 190 and heading 180, unlike the formation escorts, which take
        // the player's speed.
        EXPECT_EQ(escort->speed, 190);
        EXPECT_EQ(escort->heading, 180);
        EXPECT_EQ(aiOf(*escort).team, 0);
        EXPECT_EQ(aiOf(*escort).wantedOrder, "escort");
        EXPECT_NE(pilotOf<EscortPilot>(*mission, escort), nullptr);
    }
    const auto& marker = *mission->hud->radarMarkers.back();
    EXPECT_EQ((std::vector<int>{marker.x, marker.y, marker.red, marker.green, marker.blue}),
              (std::vector<int>{-500, 40, 0, 200, 0}));
}

TEST_F(MissionSetUp, TheWeakestEscortOfTheTypeRetiresTowardThePoint) {
    const auto mission = startMission(plainLevel());
    // The Raider joins as an escort too, since SpawnEscorts does not filter by type.
    mission->SpawnEscorts(0, 0, entries({"Guard", "Guard", "Raider"}), 0);
    Ship* strong = nth(mission->escortShips, 1);
    Ship* weak = nth(mission->escortShips, 2);
    strong->health = 5;
    weak->health = 3;
    ShipController* formerDriver = weak->controller;
    const EscortPilot* pilot = pilotOf<EscortPilot>(*mission, weak);
    ASSERT_NE(pilot, nullptr);

    // Only Guards are considered; the weaker of the two, at health 3, is the one retired.
    mission->RetireEscorts(7000, -8000, entries({"Guard"}, -1));

    EXPECT_FALSE(holds(mission->escortShips, weak));
    EXPECT_TRUE(holds(mission->escortShips, strong));
    EXPECT_EQ(mission->startShips.back(), weak);
    // The retired ship leaves escortShips and moves to startShips, yet stays in the world's ship
    // list.
    EXPECT_TRUE(holds(mission->world->ships, weak)) << "it stays in the scene until culled";

    // Its former controller leaves the world's list and is marked retired. It now drives a new
    // Freighter placed at x 7000, which sits in no list.
    EXPECT_FALSE(holds(mission->world->controllers, formerDriver));
    EXPECT_EQ(formerDriver->retired, 1);
    ASSERT_NE(formerDriver->ship, nullptr);
    EXPECT_NE(formerDriver->ship, weak);
    EXPECT_EQ(formerDriver->ship->type->name, "Freighter");
    EXPECT_EQ(formerDriver->ship->x, 7000);
    EXPECT_FALSE(holds(mission->world->ships, formerDriver->ship)) << "the detached ship is in no list";
    // The EscortPilot keeps running and still wraps that former controller, so it flies the
    // detached Freighter from now on.
    EXPECT_TRUE(holds(mission->world->controllers, pilot)) << "the pilot runs on, flying the detached ship";
    EXPECT_EQ(pilot->aiController.get(), formerDriver);

    // The retired ship itself gets a new AIController, ordered to fly to the given point and
    // appended last to the world's controllers.
    const AIController& flight = aiOf(*weak);
    EXPECT_EQ(flight.wantedOrder, "fly-to");
    EXPECT_EQ(flight.team, 0);
    EXPECT_EQ(flight.flyToX, 7000);
    EXPECT_EQ(flight.flyToY, -8000);
    EXPECT_EQ(mission->world->controllers.back(), weak->controller);
}

TEST_F(MissionSetUp, RetiringPassesOverThePlayerAndTypesNoEscortHas) {
    const auto mission = startMission(plainLevel());
    mission->SpawnEscorts(0, 0, entries({"Guard"}), 0);
    Ship* hawk = player(*mission);
    hawk->health = 1;
    nth(mission->escortShips, 1)->health = 50;
    const size_t controllers = mission->world->controllers.size();

    // The Hawk is passed over even at health 1, and no escort is a Freighter, so nothing changes.
    mission->RetireEscorts(0, 0, entries({"Hawk", "Freighter"}));
    EXPECT_EQ(mission->escortShips.size(), 2u);
    EXPECT_TRUE(mission->startShips.empty());
    EXPECT_EQ(mission->world->controllers.size(), controllers);
    EXPECT_EQ(hawk->controller, mission->world->playerController);

    // Equal healths: the first in the list goes.
    mission->SpawnEscorts(0, 0, entries({"Guard"}), 0);
    nth(mission->escortShips, 2)->health = 50;
    Ship* first = nth(mission->escortShips, 1);
    // Three Guards are asked for but only two exist, so both go, and the one first in the list
    // goes first when healths are equal.
    mission->RetireEscorts(0, 0, entries({"Guard", "Guard", "Guard"}));
    EXPECT_EQ(mission->startShips.front(), first);
    EXPECT_EQ(mission->escortShips, std::list<Ship*>{hawk});
}

TEST_F(MissionSetUp, SkippingTimeDropsThePassedEventsUnrun) {
    auto level = plainLevel(300);
    for (int time : {100, 229, 230, 231}) level->events.push_back(LevelEvent{time, {}});
    const auto mission = startMission(level);
    mission->timeLeft = 100;
    // Skipping takes timeLeft from 100 to 70.
    mission->SkipTime();
    EXPECT_EQ(mission->timeLeft, 70);
    std::vector<int> left;
    for (const LevelEvent& event : mission->level->events) left.push_back(event.time);
    // Events before 230, which is 300 less the 70 left, are dropped without running, and the one
    // at exactly 230 stays.
    EXPECT_EQ(left, (std::vector<int>{230, 231}));
}

TEST_F(MissionSetUp, RemoveDeadKeepsOnlyShipsWithHealthAboveZero) {
    const auto mission = startMission(plainLevel());
    std::list<Ship*> ships;
    for (float health : {10.0f, 0.0f, -4.0f, 0.25f})
        placeShip(*mission, "Raider", 0, 0, ships)->health = health;
    // Ships at health 0 and -4 are dropped, and the rest keep their order.
    Mission::RemoveDead(ships);
    std::vector<float> healths;
    for (const Ship* ship : ships) healths.push_back(ship->health);
    EXPECT_EQ(healths, (std::vector<float>{10.0f, 0.25f}));
}

TEST_F(MissionSetUp, TheConvoyCentreIsTheTruncatedAverageAndStaysWhenNoShipIsLeft) {
    const auto mission = startMission(plainLevel());
    placeShip(*mission, "Freighter", -3.5f, 10.9f, mission->convoyShips);
    placeShip(*mission, "Freighter", 0.75f, 20.9f, mission->convoyShips);
    mission->UpdateConvoyCentre();
    // Sums truncate at each step: -3, then -2; 10, then 30.
    EXPECT_EQ(mission->convoyCentreX, -1);
    EXPECT_EQ(mission->convoyCentreY, 15);
    // With no convoy ship left, the centre keeps its last value and no division takes place.
    mission->convoyShips.clear();
    mission->UpdateConvoyCentre();
    EXPECT_EQ(mission->convoyCentreX, -1);
    EXPECT_EQ(mission->convoyCentreY, 15);
}

TEST_F(MissionSetUp, ThePlayersDistanceIsToTheCentreOrTheNearestConvoyShip) {
    const auto mission = startMission(plainLevel());
    Ship* hawk = player(*mission);
    const struct {
        std::vector<std::pair<float, float>> convoy;
        float playerX;
        int distance;
        int failed;
    } cases[] = {
        {{{-100, 0}, {100, 0}}, 150, 50, 0},     // a ship is nearer than the centre
        {{{-100, 0}, {100, 0}}, 0, 0, 0},        // the centre is nearer than either ship
        {{{-100, 0}, {100, 0}}, 8100, 8000, 0},  // exactly the fail distance
        {{{-100, 0}, {100, 0}}, 8101, 8001, 1}, {{{0, 0}, {0, 0}}, 30, 30, 0},
    };
    // The distance is the smaller of the distance to the convoy centre and to the nearest convoy
    // ship. The mission fails only above 8000: 8100 gives 8000 and passes, while 8101 gives 8001
    // and fails.
    for (const auto& c : cases) {
        mission->convoyShips.clear();
        mission->failed = 0;
        for (const auto& [x, y] : c.convoy) placeShip(*mission, "Freighter", x, y, mission->convoyShips);
        hawk->x = c.playerX;
        mission->UpdateConvoyCentre();
        mission->CheckPlayerDistance();
        EXPECT_EQ(mission->playerDistance, c.distance) << "player at " << c.playerX;
        EXPECT_EQ(mission->failed, c.failed) << "player at " << c.playerX;
    }
}

TEST_F(MissionSetUp, StartShipsOutOfRadarRangeLeaveTheScene) {
    auto level = plainLevel();
    level->startShips = entries({"Raider", "Raider"});
    const auto mission = startMission(level);
    Ship* far = nth(mission->startShips, 0);
    Ship* near = nth(mission->startShips, 1);
    far->x = 2501;
    far->y = 0;
    near->x = 0;
    near->y = -2500;
    ShipController* farController = far->controller;
    // Radar range is 2500, so the ship 2501 away leaves startShips, the world's ships and its
    // controllers, while the one at exactly 2500 stays.
    mission->CullRetired();
    EXPECT_EQ(mission->startShips, std::list<Ship*>{near});
    EXPECT_FALSE(holds(mission->world->ships, far));
    EXPECT_FALSE(holds(mission->world->controllers, farController));
    EXPECT_TRUE(holds(mission->world->ships, near));
    EXPECT_TRUE(holds(mission->world->controllers, near->controller));
}

TEST_F(MissionSetUp, EndShipsAppearAheadOfTheConvoyOnceFortySecondsRemainAndAgainWhenAllAreGone) {
    auto level = plainLevel(300, 0);
    level->endShips = entries({"Guard", "Guard"});
    const auto mission = startMission(level);
    mission->convoyCentreX = 100;
    mission->convoyCentreY = -200;

    // At 40.5 seconds left nothing spawns, and at 40 the group appears.
    mission->timeLeft = 40.5f;
    mission->MaybeSpawnEndShips();
    EXPECT_TRUE(mission->endShips.empty());

    mission->timeLeft = 40.0f;
    scriptRandomDraws({0.0, 0.9999});
    mission->MaybeSpawnEndShips();
    ASSERT_EQ(mission->endShips.size(), 2u);
    // The group forms 4000 ahead of the convoy centre along heading 0, then draws 0.0 and 0.9999
    // scatter it by +750 on x and -750 on y.
    EXPECT_EQ(mission->endShips.front()->x, 4100 + 750);
    EXPECT_EQ(mission->endShips.front()->y, -200 - 750);
    for (const Ship* ship : mission->endShips) {
        // End ships take the Guard's minimum speed and face against the convoy.
        EXPECT_EQ(ship->speed, 70) << "the type's minimum speed";
        EXPECT_EQ(ship->heading, 180);
        EXPECT_EQ(aiOf(*ship).wantedOrder, "escort");
        EXPECT_EQ(aiOf(*ship).team, 0);
        EXPECT_NE(pilotOf<EscortPilot>(*mission, ship), nullptr);
    }

    mission->timeLeft = 10;
    mission->MaybeSpawnEndShips();
    EXPECT_EQ(mission->endShips.size(), 2u) << "not while one of the group is left";

    // RemoveDead only drops ships from the list. A new group comes once the list is empty, and not
    // while one ship remains.
    mission->endShips.front()->health = 0;
    Mission::RemoveDead(mission->endShips);
    mission->MaybeSpawnEndShips();
    EXPECT_EQ(mission->endShips.size(), 1u);
    mission->endShips.front()->health = 0;
    Mission::RemoveDead(mission->endShips);
    mission->MaybeSpawnEndShips();
    EXPECT_EQ(mission->endShips.size(), 2u) << "a fresh group";
}

TEST_F(MissionSetUp, TheMissionKeepsEverythingItMadeAliveUntilItIsDropped) {
    auto level = plainLevel();
    level->convoyShips = entries({"Freighter"});
    level->escortShips = entries({"Guard"});
    std::weak_ptr<World> world;
    {
        auto mission = startMission(level);
        world = mission->world;
        mission->SpawnEnemies(0, 0, entries({"Raider"}), 0);
        mission->RetireEscorts(0, 0, entries({"Guard"}));
        // Clearing currentMission leaves the local pointer, so the world must still be alive.
        currentMission.reset();
        EXPECT_FALSE(world.expired());
    }
    // Once the scope ends the mission goes, and with it every ship, controller and detached ship
    // it kept.
    EXPECT_TRUE(world.expired()) << "the last reference was the mission run's";
}

}  // namespace
