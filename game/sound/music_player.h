#pragma once

#include <cstdint>
#include <list>
#include <memory>

#include "platform/audio.h"

class MusicChannel;
class MusicTrack;

// Plays the game's music: the tracks that are sounding and a small pool of channels
// that released tracks leave behind for the next track. A track takes its channel from
// the player and joins the player's list as it starts, so the two share one file.
class MusicPlayer {
public:
    static std::shared_ptr<MusicPlayer> Create();

    // Advances every track, drops the finished ones, and drops pool channels that have
    // been free for more than a second.
    void Update();
    void StopAll();
    void FadeOutAll();
    void AddTrack(const std::shared_ptr<MusicTrack>& track);
    // The first free pool channel, or a new one; marked in use either way.
    std::shared_ptr<MusicChannel> GetChannel();

    std::list<std::shared_ptr<MusicTrack>> tracks;      // in the order they were started
    std::list<std::shared_ptr<MusicChannel>> channels;  // in the order they were made
};

// One music sound on one pool channel. Fades always take 4 seconds between silence
// and full volume, and run on the millisecond clock, so they go on while a mission
// is paused or slowed.
class MusicTrack {
public:
    static constexpr float endless = -1.0f;
    static constexpr float fullFadeLevel = 4.0f;  // the fade level of full volume, in seconds

    // Starts the sound at full volume on a channel of the player and adds the track to
    // the player's list. `loop` 1 plays the sound again whenever its channel has
    // stopped; `duration` is whole seconds before the track fades out by itself, -1
    // for endless.
    static std::shared_ptr<MusicTrack> Play(const SoundRef& sound, const std::shared_ptr<MusicPlayer>& player,
                                            float volume, int loop, int duration);

    // One step of duration, fade, channel volume and looping.
    void Update();
    // Releases and stops the channel at once. A track that has already finished no
    // longer owns its channel, so stopping it again leaves the channel alone.
    void Stop();
    // Jumps to full volume and fades out over 4 seconds.
    void FadeOut();
    // Fades in from silence over 4 seconds.
    void FadeIn();

    int finished = 0;
    uint32_t lastClock = 0;  // the millisecond clock at the previous update or at the start
    float step = 0;          // seconds between the last two updates
    std::weak_ptr<MusicPlayer> player;
    std::shared_ptr<MusicChannel> channel;
    SoundRef sound;
    int loop = 0;
    float duration = endless;  // seconds left before the fade-out begins
    float volume = 0;          // full volume
    float currentVolume = 0;   // what the channel is set to at each update
    float fadeLevel = 0;       // 0 silent to 4 full
    int fadeDirection = 0;     // -1 out, 0 steady, +1 in

private:
    void advanceDuration();
    // False when the fade has just ended the track.
    bool advanceFade();
    void finish();
};

// The game's one music player, made at start-up.
extern std::shared_ptr<MusicPlayer> musicPlayer;
