/*
 * Checks sound loading and the channel mixer. WAV files are built in memory, and an Ogg fixture is
 * read from disk. LoadSound turns these into stereo 16-bit Sounds at the mixer rate, or returns
 * null and sets lastLoadFailure. The mixer tests run it manually so that only mixFrames advances
 * playback. Other tests use the program clock in a forked child, the real audio device, or a fresh
 * process that ends while audio plays.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/file_bytes.h"
#include "platform/load_failure.h"
#include "platform/mixer.h"
#include "platform/program.h"
#include "support/platform_state.h"
#include "support/temp_folder.h"

namespace {

// A WAV file of `frames` frames, every sample `value` (8-bit files are unsigned).
std::string wavFile(int rate, int channels, int bits, int frames, int value) {
    const int frameBytes = channels * bits / 8;
    // Encodes the low size bytes of number, least significant first, as WAV stores them.
    const auto le = [](uint32_t number, int size) {
        std::string bytes;
        for (int i = 0; i < size; ++i) bytes += char(number >> (8 * i) & 0xFF);
        return bytes;
    };
    std::string data;
    // Each sample writes the low bits/8 bytes of value. For 16 bits, 0xFC18 is therefore -1000 in
    // two's complement.
    for (int i = 0; i < frames * channels; ++i) data += le(uint32_t(value), bits / 8);
    // Builds the 16-byte PCM fmt chunk: format tag 1, channel count, sample rate, bytes per
    // second, bytes per frame and bits per sample.
    const std::string format = le(1, 2) + le(uint32_t(channels), 2) + le(uint32_t(rate), 4) +
                               le(uint32_t(rate * frameBytes), 4) + le(uint32_t(frameBytes), 2) + le(uint32_t(bits), 2);
    const std::string body = "WAVE" + std::string("fmt ") + le(16, 4) + format + "data" + le(uint32_t(data.size()), 4) + data;
    // The RIFF size counts everything after the first 8 bytes.
    return "RIFF" + le(uint32_t(body.size()), 4) + body;
}

class SoundLoading : public ::testing::Test {
protected:
    TempFolder folder;
};

TEST_F(SoundLoading, WavVariantsBecomeStereoAtTheMixerRate) {
    const struct {
        int rate, channels, bits, frames, value;
        int64_t expectedFrames;
        int expectedSample;
    } cases[] = {
        {44100, 1, 16, 100, 1000, 100, 1000},
        {44100, 2, 16, 100, 0xFC18, 100, -1000},
        {22050, 1, 16, 100, 1000, 200, 1000},
        {11025, 1, 8, 50, 128 + 64, 200, 64 * 256},
        {44100, 1, 24, 10, 0x123456, 10, 0x1234},
    };
    // At 44100 Hz, 100 frames stay 100. 22050 Hz doubles to 200, and 11025 Hz turns 50 frames into
    // 200. Unsigned 8-bit 192 becomes 64 and is scaled by 256 to 16384. 24-bit 0x123456 keeps its
    // top 16 bits, 0x1234. Mono is copied to both sides, and the middle frame is checked, away
    // from either end.
    for (const auto& entry : cases) {
        const SoundRef sound =
            LoadSound(folder.write("sound.wav", wavFile(entry.rate, entry.channels, entry.bits, entry.frames, entry.value)));
        ASSERT_TRUE(sound) << entry.rate << " " << entry.bits;
        EXPECT_EQ(sound->frames(), entry.expectedFrames) << entry.rate << " " << entry.bits;
        EXPECT_EQ(sound->frame(entry.expectedFrames / 2)[0], entry.expectedSample);
        EXPECT_EQ(sound->frame(entry.expectedFrames / 2)[1], entry.expectedSample);
        EXPECT_FALSE(sound->loops());
    }
}

TEST_F(SoundLoading, OggDecodesWholeAndResamples) {
    const SoundRef sound = LoadSound(TALVORIC_FIXTURES "/tone.ogg", soundLoopFlag);
    ASSERT_TRUE(sound);
    EXPECT_TRUE(sound->loops());
    // A quarter of a second at 22050 Hz, doubled to the mixer rate.
    EXPECT_NEAR(double(sound->frames()), mixerRate / 4.0, 64.0);
    int peak = 0;
    for (int64_t i = 0; i < sound->frames(); ++i) peak = std::max(peak, std::abs(int(sound->frame(i)[0])));
    EXPECT_GT(peak, 12000);  // the tone is at half of full scale
    EXPECT_LT(peak, 20000);
}

TEST_F(SoundLoading, AFileLargerThanAnyRealSoundIsRefusedUnread) {
    const std::string path = folder.write("huge.ogg", TempFolder::read(TALVORIC_FIXTURES "/tone.ogg"));
    // The file is one byte over the limit. It is refused by its size, and clearing the failure
    // first ties the reason to this call.
    std::filesystem::resize_file(path, largestImageOrSoundFile + 1);  // sparse: no disk used
    setLoadFailure("");
    EXPECT_EQ(LoadSound(path), nullptr);
    EXPECT_EQ(lastLoadFailure(), "larger than 64 MiB; not read");
}

TEST_F(SoundLoading, DamagedOrForeignFilesGiveNoSound) {
    const std::string ogg = TempFolder::read(TALVORIC_FIXTURES "/tone.ogg");
    const std::string wav = wavFile(44100, 1, 16, 100, 5);
    std::string noVorbis = ogg;
    // Overwriting the codec's name keeps the Ogg framing intact but hides the Vorbis stream.
    noVorbis.replace(noVorbis.find("vorbis"), 6, "sorbiv");
    // no_data.wav keeps 36 bytes: the 12-byte RIFF header and the 24-byte fmt chunk, ending before
    // the data chunk.
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"header_only.ogg", ogg.substr(0, 40), "truncated Ogg stream"},
        {"half.ogg", ogg.substr(0, ogg.size() / 2), "truncated Ogg stream"},
        {"garbage.ogg", "OggS and then nothing that makes sense", "truncated Ogg stream"},
        {"no_vorbis.ogg", noVorbis, "Ogg stream that holds no Vorbis sound"},
        {"no_data.wav", wav.substr(0, 44 - 8), "WAV sound without samples"},
        {"odd_format.wav", wavFile(44100, 1, 12, 10, 0), "WAV sound of no usable format"},
        {"empty.wav", "", "not an Ogg Vorbis or WAV sound"},
        {"music.mp3", "ID3\x03", "not an Ogg Vorbis or WAV sound"},
    };
    for (const auto& entry : cases) {
        setLoadFailure("");
        EXPECT_EQ(LoadSound(folder.write(entry.name, entry.bytes)), nullptr) << entry.name;
        EXPECT_EQ(lastLoadFailure(), entry.reason) << entry.name;
    }
    EXPECT_EQ(LoadSound(folder / "missing.ogg"), nullptr);
    EXPECT_EQ(lastLoadFailure(), "no such file");
}

TEST_F(SoundLoading, TruncatedWavKeepsTheFramesBeforeTheCut) {
    const std::string wav = wavFile(44100, 1, 16, 100, 7);
    // 100 mono 16-bit frames make 244 bytes. Cutting 101 leaves 99 data bytes, which is 49 whole
    // frames, and the half frame is dropped.
    const SoundRef sound = LoadSound(folder.write("cut.wav", wav.substr(0, wav.size() - 101)));
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->frames(), 49);
}

// The mixer under the test's own clock: nothing moves but mixFrames.
class ManualMixer : public ::testing::Test {
protected:
    ManualMixer() { Mixer::instance().setManual(true); }

    static SoundRef constantSound(int frames, int16_t left, int16_t right, bool loops = false) {
        std::vector<int16_t> samples;
        for (int i = 0; i < frames; ++i) samples.insert(samples.end(), {left, right});
        return std::make_shared<Sound>(std::move(samples), loops);
    }
    static std::vector<int16_t> mix(int frames) {
        // Filling with 99 shows any sample that mixFrames fails to write. Silence must come out as
        // 0.
        std::vector<int16_t> out(size_t(frames) * 2, 99);
        Mixer::instance().mixFrames(out.data(), frames);
        return out;
    }

    // Members are built in order, so the channel is allocated after the PlatformState exists.
    const PlatformState state;
    ChannelRef channel = AllocChannel();
};

TEST_F(ManualMixer, VolumeAndPanScaleEachSide) {
    const SoundRef sound = constantSound(100, 10000, 10000);
    // Each side scales by volume and by pan. Volume 0.5 with pan 0.5 gives 10000 × 0.5 × 0.5 =
    // 2500 on the left and 5000 on the right. Volume is clamped to 0..1 and pan to -1..1, and NaN
    // gives silence.
    const struct {
        float volume, pan;
        int left, right;
    } cases[] = {
        {1.0f, 0.0f, 10000, 10000}, {0.5f, 0.0f, 5000, 5000},  {1.0f, 1.0f, 0, 10000},
        {1.0f, -0.5f, 10000, 5000}, {0.5f, 0.5f, 2500, 5000},  {2.0f, 0.0f, 10000, 10000},
        {-1.0f, 0.0f, 0, 0},        {1.0f, -3.0f, 10000, 0},   {std::nanf(""), std::nanf(""), 0, 0},
    };
    for (const auto& entry : cases) {
        PlaySound(sound, channel);
        SetChannelVolume(channel, entry.volume);
        SetChannelPan(channel, entry.pan);
        // PlaySound restarts the same sound for each case, so each row starts from the first
        // frame.
        const std::vector<int16_t> out = mix(4);
        EXPECT_EQ(out[0], entry.left) << entry.volume << " " << entry.pan;
        EXPECT_EQ(out[1], entry.right) << entry.volume << " " << entry.pan;
    }
}

TEST_F(ManualMixer, ChannelsAddUpAndClip) {
    const ChannelRef second = AllocChannel();
    PlaySound(constantSound(10, 20000, -20000), channel);
    PlaySound(constantSound(10, 1000, -1000), second);
    // 20000 + 1000 sums to 21000. After the second channel restarts at 20000, the sum of 40000
    // clips to 32767 and -40000 clips to -32768.
    EXPECT_EQ(mix(1), (std::vector<int16_t>{21000, -21000}));
    PlaySound(constantSound(10, 20000, -20000), second);
    EXPECT_EQ(mix(1), (std::vector<int16_t>{32767, -32768}));
}

TEST_F(ManualMixer, CuedChannelStaysSilentUntilResumed) {
    CueSound(constantSound(100, 3000, 3000), channel);
    // A cued sound counts as playing but stays silent. A paused sound also still counts as
    // playing.
    EXPECT_TRUE(ChannelPlaying(channel));
    EXPECT_EQ(mix(10), std::vector<int16_t>(20, 0));
    ResumeChannel(channel);
    EXPECT_EQ(mix(1), (std::vector<int16_t>{3000, 3000}));
    PauseChannel(channel);
    EXPECT_EQ(mix(1), (std::vector<int16_t>{0, 0}));
    EXPECT_TRUE(ChannelPlaying(channel));
}

TEST_F(ManualMixer, StopEndsPlayingAtOnce) {
    PlaySound(constantSound(100, 3000, 3000), channel);
    StopChannel(channel);
    EXPECT_FALSE(ChannelPlaying(channel));
    EXPECT_EQ(mix(2), std::vector<int16_t>(4, 0));
}

TEST_F(ManualMixer, SoundEndsAfterItsLengthUnlessItLoops) {
    PlaySound(constantSound(10, 500, 500), channel);
    std::vector<int16_t> out = mix(12);
    EXPECT_EQ(out[2 * 9], 500);
    // Frames 0 to 9 play, and frame 10 is already silent because the sound ended. The looping copy
    // is still sounding at frame 24.
    EXPECT_EQ(out[2 * 10], 0);
    EXPECT_FALSE(ChannelPlaying(channel));

    PlaySound(constantSound(10, 500, 500, true), channel);
    out = mix(25);
    EXPECT_EQ(out[2 * 24], 500);
    EXPECT_TRUE(ChannelPlaying(channel));
}

TEST_F(ManualMixer, PlayingAgainRestartsFromTheBeginning) {
    PlaySound(constantSound(10, 500, 500), channel);
    mix(8);
    PlaySound(constantSound(10, 700, 700), channel);
    // Had the channel kept its position of 8, index 9 would lie past the end and be silent. 700
    // there shows that playback restarted.
    EXPECT_EQ(mix(10)[2 * 9], 700);
}

TEST(MixerWithoutDevice, SoundEndsAfterItsLengthOnTheProgramClock) {
    // A forked child has no audio thread: once the device was opened here, the mixer in
    // the child falls back to the program's clock, which the test drives. Everything is
    // set up before the fork, and the child leaves by _exit, since other threads may
    // hold the allocator's locks.
    GTEST_FLAG_SET(death_test_style, "fast");
    const PlatformState state;
    const ChannelRef channel = AllocChannel();
    const SoundRef fifthOfASecond =
        std::make_shared<Sound>(std::vector<int16_t>(2 * mixerRate / 5, 100), false);
    uint32_t now = 5000;
    // The clock reads now by reference, so the child's increments move it.
    setClockSource([&now] { return now; });
    EXPECT_EXIT(
        {
            PlaySound(fifthOfASecond, channel);
            now += 199;
            const bool playsToItsLastMillisecond = ChannelPlaying(channel);
            now += 1;
            const bool endsWithIt = !ChannelPlaying(channel);
            ::_exit(playsToItsLastMillisecond && endsWithIt ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(MixerWithDevice, SoundEndsAfterItsLength) {
    const ChannelRef channel = AllocChannel();
    // The device is held while the sound is set, so that it cannot have ended, however
    // long this thread waits for the processor, before it is asked.
    Mixer::instance().setManual(true);
    PlaySound(std::make_shared<Sound>(std::vector<int16_t>(2 * mixerRate / 20, 100), false), channel);
    EXPECT_TRUE(ChannelPlaying(channel));
    Mixer::instance().setManual(false);
    // A device that never plays leaves this to the suite's time-out.
    Mixer::instance().waitForDevice([&] { return channel->sound == nullptr; });
    EXPECT_FALSE(ChannelPlaying(channel));
}

TEST(MixerAtExit, ProgramEndsCleanlyWhileTheAudioThreadPlays) {
    // A fresh process, so the child really has the audio thread running when it ends.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // A threadsafe death test runs the child as a fresh process, so the audio thread really exists
    // there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The static channel outlives the routine into the program's exit. The wait on position proves
    // the device is mixing before endProgram.
    EXPECT_EXIT(
        {
            static const ChannelRef heldByAGlobal = AllocChannel();
            PlaySound(std::make_shared<Sound>(std::vector<int16_t>(2 * mixerRate, 100), true), heldByAGlobal);
            Mixer::instance().waitForDevice([] { return heldByAGlobal->position > 0; });
            endProgram(0);
        },
        ::testing::ExitedWithCode(0), "");
    // Restores the style so that later tests keep the one they expect.
    GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace
