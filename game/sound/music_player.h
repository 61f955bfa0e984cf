#pragma once

#include <list>
#include <memory>

class MusicChannel;
class MusicTrack;

// Plays the game's music: the tracks that are sounding and a small pool of channels
// that released tracks leave behind for the next track.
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

// The game's one music player, made at start-up.
extern std::shared_ptr<MusicPlayer> musicPlayer;
