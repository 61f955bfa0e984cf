#pragma once

#include <cstdint>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "platform/sound.h"

// One voice of the mixer. Its fields belong to the mixer's lock: the audio thread
// reads and advances them while it mixes.
class Channel {
public:
    Channel();
    ~Channel();
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    SoundRef sound;  // null: nothing set, or the sound ended or was stopped
    int64_t position = 0;
    bool paused = false;
    float volume = 1.0f;
    float pan = 0.0f;
    float depth = 0.0f;
};

// Our own software mixer. With an audio device SDL's callback pulls mixed frames;
// without one the channels advance by the time that passes on the program's clock
// (MilliSecs), so sounds still end; tests can take the clock into their own hands
// and mix frames themselves.
class Mixer {
public:
    static Mixer& instance();

    // Opens the audio device on first use; without one the mixer keeps real time.
    void startDevice();

    // The lock every channel operation holds. Without a device, the time since the
    // last operation is played silently first.
    std::unique_lock<std::mutex> lock();

    // With the lock held: adds the playing channels into `frames` stereo frames of
    // `out` (null only advances them).
    void mix(int16_t* out, int64_t frames);

    void attach(Channel* channel);
    void detach(Channel* channel);

    // Tests: while manual, nothing moves the channels but mixFrames.
    void setManual(bool manual);
    void mixFrames(int16_t* out, int frames);
    // Tests: blocks until `done` holds, asked with the lock held (so it must not take it)
    // at once and after each time the device has mixed: a test waits for the audio
    // thread instead of sleeping. Only for an open device.
    template <typename Condition>
    void waitForDevice(Condition done) {
        std::unique_lock held(mutex_);
        deviceMixed_.wait(held, done);
    }

private:
    enum class Clock { RealTime, Device, Manual };

    Mixer();
    static void deviceCallback(void* mixer, uint8_t* stream, int bytes);
    static void closeDeviceAtExit();
    void catchUpWithRealTime();
    void applyClock();

    std::mutex mutex_;
    std::condition_variable deviceMixed_;
    std::vector<Channel*> channels_;
    std::vector<float> accumulator_;
    uint32_t device_ = 0;
    bool deviceTried_ = false;
    bool manual_ = false;
    Clock clock_ = Clock::RealTime;
    uint32_t lastAdvance_ = 0;
    // Frames owed, in thousandths of a frame: whole milliseconds never lose a fraction.
    int64_t pendingMilliframes_ = 0;
};
