// The per-frame side of a mission: states, keys, losses, level events and drawing.

#include <algorithm>
#include <variant>

#include "assets/sound_pile.h"
#include "game/asset_piles.h"
#include "game/backdrop/environment.h"
#include "game/frame_time.h"
#include "game/hud/hud.h"
#include "game/hud/text_box.h"
#include "game/mission/mission.h"
#include "game/sound/music_player.h"
#include "game/world/math_util.h"
#include "game/world/ship.h"
#include "game/world/ship_controller.h"
#include "game/world/ship_info.h"
#include "game/world/world.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/key_codes.h"
#include "platform/program.h"
#include "platform/truncate.h"

namespace {

// While slowMotionHeld, a frame of 0.016 s runs as 0.0016 s.
constexpr float slowMotion = 0.1f;
// Per second: the white flash fades out, the text boxes fade in and out.
constexpr float flashFadeRate = 0.3f;
constexpr float textFadeRate = 0.25f;
// Seconds after the player's ship dies during which keys are flushed, so a key already held cannot
// end the mission at once.
constexpr float failureWait = 2.0f;
// Raiders and joining escorts arrive this far apart around their spawn point.
constexpr int waveSpread = 300;
// Retiring escorts fly toward a point this many times farther out than a spawn point.
constexpr double retireReach = 1000.0;
constexpr float musicVolume = 0.3f;
// Volumes for the radio sound in playRadioSound: a convoy loss plays loudest, then an escort loss,
// then a radio event.
constexpr float convoyLossVolume = 0.4f;
constexpr float escortLossVolume = 0.3f;
constexpr float radioVolume = 0.2f;
constexpr int radioTag = 1;

const char* const convoyShipLost = "Mission Status - A convoy ship has been destroyed.";
const char* const tooManyLost =
    "Mission Status - Too many convoy ships have been destroyed.  Survivors return to base.";
const char* const escortShipLost = "Mission Status - An escort ship has been destroyed.";
const char* const pauseQuestion = "<GAME PAUSED>  Abort mission?  Y or N";

// Lets the float fields be worked out in double and stored back.
float toReal(double value) { return static_cast<float>(value); }

// Counts a result timer down by the frame, stopping at 0.
void runDown(float& timer) {
    timer = toReal(double{timer} - frameTime);
    if (timer < 0) timer = 0;
}

// Width 1000 with factor 0.6f gives about 600.00002, which truncToInt makes 600.
int screenPart(int size, float factor) { return truncToInt(size * double{factor}); }

bool slowMotionHeld() { return KeyDown(Key::leftShift) && KeyDown(Key::tab); }

// Runs `run` on every action of that kind in the event, in order.
template <typename Action, typename Run>
void forEachAction(const LevelEvent& event, Run run) {
    // Only alternatives holding Action run; std::get_if skips the rest.
    for (const LevelAction& action : event.actions)
        if (const auto* found = std::get_if<Action>(&action)) run(*found);
}

}  // namespace

void Mission::Update() {
    // A mission whose player's ship could not be built has nothing to run.
    if (!playerShip()) return;
    // A paused frame still runs every step below, but nothing moves, fades or counts down.
    if (paused == 1) frameTime = 0;
    // Scaling after the pause check keeps a paused frame at 0; the tilde skip works only while
    // both slow-motion keys are held.
    if (slowMotionHeld()) {
        frameTime = toReal(double{frameTime} * slowMotion);
        if (KeyHit(Key::tilde) > 0) SkipTime();
    }
    // Convoy losses run before the state step, so a failure they set is acted on this same frame.
    ConvoyStatus();
    HandleStateAndInput();
    CullRetired();
    MaybeSpawnEndShips();
    // Events fire before the world update, so ships they spawn move in the frame they appear.
    FireDueEvents();
    musicPlayer->Update();
    world->Update();
    // Result timers run after the world, on the frame time as HandleStateAndInput left it.
    RunDownResultTimers();
    hud->Update();
}

void Mission::HandleStateAndInput() {
    // Before the intro stops the frame time, so the flash also fades while the intro
    // waits; only the pause holds it.
    flashAlpha = toReal(double{flashAlpha} - double{frameTime} * flashFadeRate);
    if (!(flashAlpha > 0)) flashAlpha = 0;

    // Escape toggles; Y or N below are read as held keys, so an answer acts on the first frame the
    // key is down.
    if (KeyHit(Key::escape) > 0) paused = paused == 1 ? 0 : 1;
    if (KeyDown(Key::q) && (KeyDown(Key::leftWindows) || KeyDown(Key::rightWindows))) endProgram(0);
    if (paused == 1) {
        if (KeyDown(Key::y)) {
            // Y counts as a loss without starting failureDelay.
            failed = 1;
            paused = 0;
        }
        if (KeyDown(Key::n)) paused = 0;
    }

    // intro 1 waits for a key with time stopped for the rest of the frame; -1 fades the briefing;
    // 0 is done.
    if (intro == 1) {
        frameTime = 0;
        if (GetChar() != 0) {
            intro = -1;
            FlushKeys();
        }
    }
    if (intro == -1) {
        // Falling 0.25 per second, the briefing fades from 1 in 4 seconds.
        fadeAlpha = toReal(double{fadeAlpha} - double{frameTime} * textFadeRate);
        if (!(fadeAlpha > 0)) {
            fadeAlpha = 0;
            intro = 0;
        }
    }
    if (outro == 1) {
        fadeAlpha = toReal(double{fadeAlpha} + double{frameTime} * textFadeRate);
        // Keys are flushed while the closing text fades in, so only a key pressed once it is full
        // sets exitRequested.
        if (fadeAlpha < 1) {
            FlushKeys();
        } else {
            fadeAlpha = 1;
            if (GetChar() != 0) {
                exitRequested = 1;
                FlushKeys();
            }
        }
    }
    if (failed == 1) {
        // failureDelay counts down in RunDownResultTimers; until it reaches 0 every key is
        // dropped.
        if (failureDelay > 0)
            FlushKeys();
        else if (GetChar() != 0)
            exitRequested = 1;
    }
    if (succeeded == 1) {
        outro = 1;
        // A clock that runs out before the briefing has faded (a level shorter than the
        // fade, or a skip) would leave both fades pulling fadeAlpha each way and the
        // closing text never complete; the briefing gives way to it.
        intro = 0;
        // Returning skips the clock, the distance check and the death test, so a won mission
        // cannot turn into a loss here.
        return;
    }

    BackgroundFade();
    timeLeft = toReal(double{timeLeft} - frameTime);
    UpdateConvoyCentre();
    CheckPlayerDistance();
    // The death test comes before the clock test, so a ship lost on the frame time runs out makes
    // a loss; health that is not above 0, NaN included, counts as dead.
    if (failed == 0 && !(playerShip()->health > 0)) {
        failureDelay = failureWait;
        FlushKeys();
        failed = 1;
    }
    if (failed == 0 && !(timeLeft > 0)) succeeded = 1;
}

void Mission::RunDownResultTimers() {
    if (failed == 1) runDown(failureDelay);
    if (succeeded == 1) runDown(successFade);
}

void Mission::BackgroundFade() {
    fadeElapsed = toReal(double{fadeElapsed} + frameTime);
    // A fadeDuration of 0 marks no fade running.
    if (fadeDuration == 0) return;
    Environment& backdrop = *world->environment;
    // The last step sets the target exactly and ends the fade instead of interpolating past it.
    if (fadeElapsed >= fadeDuration) {
        backdrop.setRGB(fadeToRed, fadeToGreen, fadeToBlue);
        fadeDuration = 0;
        return;
    }
    // Fading red from 0 to 100 over 10 s, at 2.5 s the share is 0.25 and red is 25.
    const float share = toReal(double{fadeElapsed} / fadeDuration);
    const auto between = [share](float from, float to) { return toReal(from + (double{to} - from) * share); };
    backdrop.setRGB(between(fadeFromRed, fadeToRed), between(fadeFromGreen, fadeToGreen),
                    between(fadeFromBlue, fadeToBlue));
}

void Mission::playRadioSound(float volume) {
    const Ship& player = *playerShip();
    // Played at the player's position, whatever ship was lost.
    world->channelPool->Play(soundEffects->Get("radio_message"), truncToInt(player.x), truncToInt(player.y),
                             radioTag, volume);
}

void Mission::ConvoyStatus() {
    const size_t convoyBefore = convoyShips.size();
    RemoveDead(convoyShips);
    // Several convoy ships lost in one frame give one sound and one message.
    if (convoyShips.size() < convoyBefore) {
        playRadioSound(convoyLossVolume);
        if (ConvoyIntact() == 1) {
            hud->AddMessage(convoyShipLost, 255, 255, 255);
        } else if (failed == 0 && !convoyFailureAnnounced) {
            hud->AddMessage(tooManyLost, 255, 255, 255);
            convoyFailureAnnounced = true;
            // A mission already won stays won: the loss is told, the result stands.
            if (succeeded == 0) failed = 1;
        }
    }
    const size_t escortsBefore = escortShips.size();
    RemoveDead(escortShips);
    if (escortShips.size() < escortsBefore) {
        playRadioSound(escortLossVolume);
        hud->AddMessage(escortShipLost, 255, 255, 255);
    }
    RemoveDead(enemyShips);
    RemoveDead(startShips);
    RemoveDead(endShips);
    RemoveDead(world->ships);
}

int Mission::ConvoyIntact() {
    // Also sets survivalPercent: 7 of 11 convoy ships left gives 63.6, kept as 63.
    const float share = toReal(static_cast<float>(convoyShips.size()) /
                               double{static_cast<float>(level->convoyShips.size())});
    survivalPercent = truncToInt(toReal(share * 100.0));
    // Each must-survive entry claims a distinct ship from this copy, so two Freighter entries need
    // two living freighters.
    std::list<Ship*> unclaimed = convoyShips;
    for (const ShipEntry& needed : level->mustSurviveShips) {
        const auto survivor = std::find_if(unclaimed.begin(), unclaimed.end(), [&needed](const Ship* ship) {
            return ship->health >= 0 && ship->type->name == needed.shipType;
        });
        if (survivor == unclaimed.end()) return 0;
        unclaimed.erase(survivor);
    }
    return 1;
}

void Mission::FireDueEvents() {
    // With successSeconds 300 and timeLeft 270, events at 30 seconds or earlier fire.
    const float elapsed = toReal(static_cast<double>(level->successSeconds) - timeLeft);
    for (auto it = level->events.begin(); it != level->events.end();) {
        if (it->time <= elapsed) {
            ExecuteEvent(*it);
            // Fired events leave the level's list, so each fires once and a time skip fires every
            // passed event in one frame.
            it = level->events.erase(it);
        } else {
            ++it;
        }
    }
}

void Mission::ExecuteEvent(const LevelEvent& event) {
    // Actions run grouped by kind in this order, not in their order in the event.
    forEachAction<BackgroundColourAction>(event, [this](const auto& action) { runColourAction(action); });
    forEachAction<MusicAction>(event, [this](const auto& action) { runMusicAction(action); });
    forEachAction<SpawnAction>(event, [this](const auto& action) { runSpawnAction(action); });
    forEachAction<RadioAction>(event, [this](const auto& action) { runRadioAction(action); });
}

void Mission::runColourAction(const BackgroundColourAction& action) {
    Environment& backdrop = *world->environment;
    // Mode 1 with a time, or any other mode, changes nothing.
    if (action.mode == 1 && action.overTime == 0) {
        backdrop.RandomizeColour();
        // A fade still running ends on the new colour.
        fadeToRed = backdrop.r;
        fadeToGreen = backdrop.g;
        fadeToBlue = backdrop.b;
    } else if (action.mode == 0 && action.overTime == 0) {
        backdrop.setRGB(action.red, action.green, action.blue);
    } else if (action.mode == 0) {
        fadeFromRed = backdrop.r;
        fadeFromGreen = backdrop.g;
        fadeFromBlue = backdrop.b;
        fadeToRed = action.red;
        fadeToGreen = action.green;
        fadeToBlue = action.blue;
        fadeDuration = action.overTime;
        fadeElapsed = 0;
    }
}

void Mission::runMusicAction(const MusicAction& action) {
    // Tracks already playing fade out before the new one starts.
    musicPlayer->FadeOutAll();
    MusicTrack::Play(musicSounds->Get(action.music), musicPlayer, musicVolume, 1, -1);
}

void Mission::runSpawnAction(const SpawnAction& action) {
    const float angle = static_cast<float>(action.angle);
    // Positions are the convoy centre plus the distance along the action's angle through
    // MathUtil::Cos and Sin.
    const auto fromCentre = [this, angle](double distance, auto spawn) {
        spawn(truncToInt(convoyCentreX + double{MathUtil::Cos(angle)} * distance),
              truncToInt(convoyCentreY + double{MathUtil::Sin(angle)} * distance));
    };
    if (action.type == 0) {
        fromCentre(eventSpawnDistance, [&](int x, int y) { SpawnEscorts(x, y, action.ships, waveSpread); });
    } else if (action.type == -1) {
        fromCentre(eventSpawnDistance * retireReach,
                   [&](int x, int y) { RetireEscorts(x, y, action.ships); });
    } else {
        fromCentre(eventSpawnDistance, [&](int x, int y) { SpawnEnemies(x, y, action.ships, waveSpread); });
    }
}

void Mission::runRadioAction(const RadioAction& action) {
    playRadioSound(radioVolume);
    // Shown as the sender, a dash and the message.
    hud->AddMessage(action.sender + " - " + action.message, 255, 255, 255);
}

HudView Mission::hudView() const {
    // Dereferences the player's ship, so callers check playerShip first, as Draw does.
    return {.player = *playerShip(),
            .timeLeft = timeLeft,
            .radarRange = radarRange,
            .startShips = startShips,
            .endShips = endShips,
            .escortShips = escortShips,
            .enemyShips = enemyShips,
            .convoyShips = convoyShips,
            .succeeded = succeeded == 1,
            .failed = failed == 1,
            .beyondWarningDistance = playerDistance > warningDistance,
            .successFade = successFade,
            .failureDelay = failureDelay};
}

void Mission::Draw() {
    if (!playerShip()) return;
    // The world is drawn first; the HUD, text boxes and flash are laid over it in that order.
    world->Draw();
    hud->Draw(hudView());
    const int width = displayWidth(), height = displayHeight();
    // The briefing sits higher than the closing text, both 60% of the screen wide and sharing
    // fadeAlpha.
    if (intro != 0)
        drawTextBox(level->description, screenPart(width, 0.2f), screenPart(height, 0.2f),
                    screenPart(width, 0.6f), fadeAlpha, 255, 255, 255);
    if (outro != 0)
        drawTextBox(level->winDescription, screenPart(width, 0.2f), screenPart(height, 0.4f),
                    screenPart(width, 0.6f), fadeAlpha, 255, 255, 255);
    // The pause question draws at full alpha in cyan.
    if (paused == 1)
        drawTextBox(pauseQuestion, screenPart(width, 0.3f), screenPart(height, 0.45f),
                    screenPart(width, 0.4f), 1.0f, 0, 255, 255);
    // The white full-screen rectangle, at flashAlpha, covers everything drawn before it.
    if (flashAlpha >= 0) {
        SetColor(255, 255, 255);
        SetAlpha(flashAlpha);
        DrawRect(0, 0, static_cast<float>(width), static_cast<float>(height));
    }
}
