#include "platform/mixer.h"

#include <SDL2/SDL.h>
#include <pthread.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/clock.h"

namespace {

constexpr int deviceBufferFrames = 1024;

// Stereo balance: panning towards one side turns the other side down.
void channelGains(const Channel& channel, float& left, float& right) {
    left = channel.volume * (channel.pan > 0.0f ? 1.0f - channel.pan : 1.0f);
    right = channel.volume * (channel.pan < 0.0f ? 1.0f + channel.pan : 1.0f);
}

// Moves a channel on without producing samples.
void skipFrames(Channel& channel, int64_t frames) {
    const int64_t length = channel.sound->frames();
    channel.position += frames;
    if (channel.position < length) return;
    if (channel.sound->loops() && length > 0) {
        channel.position %= length;
    } else {
        channel.sound.reset();
        channel.position = 0;
    }
}

void addFrames(Channel& channel, float* out, int64_t frames) {
    float left, right;
    channelGains(channel, left, right);
    for (int64_t done = 0; done < frames && channel.sound;) {
        const Sound& sound = *channel.sound;
        const int64_t count = std::min(frames - done, sound.frames() - channel.position);
        for (int64_t i = 0; i < count; ++i) {
            const int16_t* frame = sound.frame(channel.position + i);
            out[2 * (done + i)] += float(frame[0]) * left;
            out[2 * (done + i) + 1] += float(frame[1]) * right;
        }
        done += count;
        skipFrames(channel, count);
        if (count == 0) skipFrames(channel, 0);  // an empty sound ends at once
    }
}

int16_t clampedSample(float value) {
    return int16_t(std::clamp(std::lround(value), -32768L, 32767L));
}

}  // namespace

Channel::Channel() {
    Mixer& mixer = Mixer::instance();
    auto held = mixer.lock();
    mixer.attach(this);
}

Channel::~Channel() {
    Mixer& mixer = Mixer::instance();
    auto held = mixer.lock();
    mixer.detach(this);
}

Mixer& Mixer::instance() {
    // Never destroyed: channels held by globals may outlive every other static.
    static Mixer* mixer = new Mixer;
    return *mixer;
}

Mixer::Mixer() : lastAdvance_(MilliSecs()) {
    // A forked child (a death test, a dialog helper) has no audio thread: it keeps a
    // consistent lock and runs on the program's clock, and never waits for the parent's thread.
    pthread_atfork([] { instance().mutex_.lock(); }, [] { instance().mutex_.unlock(); },
                   [] {
                       Mixer& mixer = instance();
                       mixer.device_ = 0;
                       mixer.applyClock();
                       mixer.mutex_.unlock();
                   });
}

void Mixer::startDevice() {
    if (deviceTried_) return;
    deviceTried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec wanted{};
    wanted.freq = mixerRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = deviceBufferFrames;
    wanted.callback = deviceCallback;
    wanted.userdata = this;
    // SDL converts to whatever the device really takes, so our format never changes.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    std::atexit(closeDeviceAtExit);
    {
        auto held = lock();
        device_ = device;
        applyClock();
    }
    if (!manual_) SDL_PauseAudioDevice(device, 0);
}

// Runs before the statics that channels may belong to are destroyed, so the audio
// thread is joined while everything it reads is alive, and exit never hangs on it.
void Mixer::closeDeviceAtExit() {
    Mixer& mixer = instance();
    if (mixer.device_ == 0) return;
    SDL_CloseAudioDevice(mixer.device_);
    {
        std::lock_guard held(mixer.mutex_);
        mixer.device_ = 0;
        mixer.applyClock();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Mixer::deviceCallback(void* userData, uint8_t* stream, int bytes) {
    auto* mixer = static_cast<Mixer*>(userData);
    auto* out = reinterpret_cast<int16_t*>(stream);
    const int frames = bytes / int(2 * sizeof(int16_t));
    {
        std::lock_guard held(mixer->mutex_);
        if (mixer->clock_ == Clock::Device) {
            mixer->mix(out, frames);
        } else {
            std::fill(out, out + 2 * frames, int16_t(0));
        }
    }
    mixer->deviceMixed_.notify_all();
}

std::unique_lock<std::mutex> Mixer::lock() {
    std::unique_lock held(mutex_);
    if (clock_ == Clock::RealTime) catchUpWithRealTime();
    return held;
}

void Mixer::catchUpWithRealTime() {
    const uint32_t now = MilliSecs();
    // A clock set back (a test handing over to another source) owes no time.
    pendingMilliframes_ += int64_t{std::max(0, millisecsBetween(lastAdvance_, now))} * mixerRate;
    lastAdvance_ = now;
    const int64_t whole = pendingMilliframes_ / 1000;
    pendingMilliframes_ %= 1000;
    if (whole > 0) mix(nullptr, whole);
}

void Mixer::applyClock() {
    clock_ = manual_ ? Clock::Manual : device_ != 0 ? Clock::Device : Clock::RealTime;
    lastAdvance_ = MilliSecs();
    pendingMilliframes_ = 0;
}

void Mixer::mix(int16_t* out, int64_t frames) {
    if (out) accumulator_.assign(size_t(2 * frames), 0.0f);
    for (Channel* channel : channels_) {
        if (!channel->sound || channel->paused) continue;
        if (out) {
            addFrames(*channel, accumulator_.data(), frames);
        } else {
            skipFrames(*channel, frames);
        }
    }
    if (out) std::transform(accumulator_.begin(), accumulator_.end(), out, clampedSample);
}

void Mixer::attach(Channel* channel) { channels_.push_back(channel); }

void Mixer::detach(Channel* channel) { std::erase(channels_, channel); }

void Mixer::setManual(bool manual) {
    {
        auto held = lock();
        manual_ = manual;
        applyClock();
    }
    // Never with our lock held: SDL holds its own lock while the callback waits for ours.
    if (device_ != 0) SDL_PauseAudioDevice(device_, manual ? 1 : 0);
}

void Mixer::mixFrames(int16_t* out, int frames) {
    std::lock_guard held(mutex_);
    mix(out, frames);
}
