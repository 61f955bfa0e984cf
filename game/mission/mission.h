#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "game/hud/hud.h"
#include "game/mission/level.h"

class Ship;
class ShipController;
class World;
class shipinfo;

// One play of a Level in its own World: the player's fighter starts at (0, 0) with the
// convoy line 200 pixels above it and the formation escorts on a circle of 150 pixels
// around it; raiders and joining escorts arrive 5000 pixels from the convoy centre,
// the end ships 4000 pixels ahead of it once 40 seconds remain.
//
// The mission owns everything it makes (ships, controllers) through its world, so the
// lists below, the AI's targets and every back reference stay valid until the mission
// is dropped. A ship is in one of the five lists from its spawn until it dies or is
// culled; a retired escort moves from the escorts to the start ships.
//
// Each frame the mission runs call Update, then Draw, until exitRequested is 1, and
// then take the result from failed and survivalPercent.
class Mission {
public:
    // An empty world, its display, the clock at the level's success time and the intro
    // waiting for a key; it becomes the current mission.
    static std::shared_ptr<Mission> Create(std::shared_ptr<Level> level);

    // Backdrop, the player's ship, the convoy with its formation escorts and the start
    // ships; once, before the first frame. A player ship type that no ship type has
    // leaves nothing to play: the mission ends as lost at once (failed and
    // exitRequested set), with a line on stderr.
    void Start();

    // Spawners. Each ship of an entry stands up to `spread` pixels off (x, y) on each
    // axis, heads opposite the convoy at its type's maximum speed unless said
    // otherwise, and is added to the world and to its list. An entry whose type no
    // ship type has makes no ship (a line on stderr names it).
    // Raiders, then a red radar marker at (x, y); nothing at all for an empty list.
    void SpawnEnemies(int x, int y, const std::list<ShipEntry>& ships, int spread);
    // For each entry, the weakest escort of that type (never the player's ship) leaves
    // formation and flies to (x, y) as a start ship, to be culled once out of range.
    void RetireEscorts(int x, int y, const std::list<ShipEntry>& ships);
    // Escorts joining the convoy, then a green radar marker at (x, y).
    void SpawnEscorts(int x, int y, const std::list<ShipEntry>& ships, int spread);
    // The level's start ships, idle.
    void SpawnStartShips(int x, int y, int spread);
    // The level's end ships, escorting at their minimum speed.
    void SpawnEndShips(int x, int y, int spread);
    // The convoy line from (x, y) along the convoy heading, then the formation escorts
    // around (0, 0) at the player's speed and a green marker there.
    void SpawnConvoy(int x, int y);
    // The clock jumps 30 seconds; events it passes are dropped unrun.
    void SkipTime();

    // One frame of mission logic, in a fixed order: frame time for pause and slow
    // motion, losses, states and keys, culling, end ships, level events, music, world,
    // result timers, display.
    void Update();
    // Counts the failure delay down while the mission is failed and the success fade
    // while it is won, each stopping at 0.
    void RunDownResultTimers();
    // Moves a running backdrop colour fade on.
    void BackgroundFade();
    // The flash, the pause, the quit shortcut, the intro and outro, the result keys,
    // the clock, the convoy centre and the player's distance, and failure or success.
    void HandleStateAndInput();
    // 1 while the ships the level says must survive are all still in the convoy, else
    // 0; also works out survivalPercent.
    int ConvoyIntact();
    // World, display, the mission's text boxes and the white flash; the caller flips.
    void Draw();
    // What the display shows of the mission now. The player's ship must be there.
    HudView hudView() const;
    // Drops the dead from every list, with a radio sound and a message per list that
    // lost convoy ships or escorts; too many convoy losses fail the mission.
    void ConvoyStatus();
    // Removes every ship whose health is not above 0.
    static void RemoveDead(std::list<Ship*>& ships);
    // Runs and removes every level event whose time has come, in level order.
    void FireDueEvents();
    // Colour actions first, then music, spawn and radio actions, each kind in order.
    void ExecuteEvent(const LevelEvent& event);
    // The average position of the convoy; kept as it was once no convoy ship is left.
    void UpdateConvoyCentre();
    // The distance to the convoy centre or to the nearest convoy ship, whichever is
    // smaller; beyond the fail distance the mission fails, silently.
    void CheckPlayerDistance();
    // Start ships and retired escorts farther than the radar range from the player
    // leave the scene.
    void CullRetired();
    // Once the clock shows endShipTime or less and no end ship is left, a new group.
    void MaybeSpawnEndShips();

    std::shared_ptr<World> world;
    std::shared_ptr<Hud> hud;
    std::shared_ptr<Level> level;
    std::list<Ship*> convoyShips;
    std::list<Ship*> escortShips;  // the player's ship among them
    std::list<Ship*> enemyShips;
    std::list<Ship*> startShips;  // retired escorts among them
    std::list<Ship*> endShips;
    int32_t warningDistance = 6500;
    int32_t failDistance = 8000;
    int32_t eventSpawnDistance = 5000;
    int32_t radarRange = 2500;
    int32_t endShipDistance = 4000;
    int32_t endShipTime = 40;
    int32_t playerDistance = 0;
    int32_t convoyCentreX = 0, convoyCentreY = 0;
    int failed = 0;
    int succeeded = 0;
    // Seconds before the failure screen is complete; a key ends a failed mission only
    // once it has run down to 0.
    float failureDelay = resultFadeSeconds;
    // Seconds left of the success screen's fade-in.
    float successFade = resultFadeSeconds;
    // A won mission is not failed by a later convoy loss, so this keeps its message to once.
    bool convoyFailureAnnounced = false;
    float timeLeft = 0.0f;
    int32_t survivalPercent = 100;
    int exitRequested = 0;
    int paused = 0;
    int outro = 0;
    int intro = 1;  // 1 waiting for a key, -1 fading in, 0 running
    float fadeAlpha = 1.0f;
    float flashAlpha = 1.0f;
    float fadeFromRed = 0.0f, fadeFromGreen = 0.0f, fadeFromBlue = 0.0f;
    float fadeToRed = 0.0f, fadeToGreen = 0.0f, fadeToBlue = 0.0f;
    float fadeDuration = 0.0f;  // 0: no colour fade runs
    float fadeElapsed = 0.0f;

private:
    using ControllerMaker = std::shared_ptr<ShipController> (Mission::*)(Ship&);

    Ship* playerShip() const;
    // The heading of ships that arrive: opposite the convoy's.
    float againstConvoy() const;
    // The ship type of that name; null, with a line on stderr, when there is none.
    std::shared_ptr<shipinfo> knownType(const std::string& name) const;
    // A ship of the entry's type up to `spread` pixels off (x, y) (the y offset is drawn
    // first), with the heading and the speed its type gives in `speed`; nothing for an
    // unknown type.
    void spawnShip(const ShipEntry& entry, int x, int y, int spread, float heading, int shipinfo::*speed,
                   ControllerMaker makeController, std::list<Ship*>& into);
    // Gives the ship its heading, speed and controller and adds the controller and the
    // ship to the world and the ship to the list; the world keeps both alive.
    void enlist(std::shared_ptr<Ship> ship, float heading, float speed, ControllerMaker makeController,
                std::list<Ship*>& into);
    void spawnGroup(int x, int y, const std::list<ShipEntry>& ships, int spread,
                    ControllerMaker makeController, std::list<Ship*>& into, int markerRed, int markerGreen);
    void retireEscort(int x, int y, const ShipEntry& entry);

    std::shared_ptr<ShipController> convoyController(Ship& ship);
    std::shared_ptr<ShipController> idleController(Ship& ship);
    std::shared_ptr<ShipController> escortPilot(Ship& ship);
    std::shared_ptr<ShipController> raiderPilot(Ship& ship);

    void playRadioSound(float volume);
    void runColourAction(const BackgroundColourAction& action);
    void runMusicAction(const MusicAction& action);
    void runSpawnAction(const SpawnAction& action);
    void runRadioAction(const RadioAction& action);
};

// The mission made last. It stays alive, with its world, until the next mission
// replaces it.
extern std::shared_ptr<Mission> currentMission;
