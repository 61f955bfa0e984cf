// Every sound in the built Data folder, decoded with the game's own decoder and measured:
// long enough music, silent ends (no click at a start, a stop or a loop seam), no offset,
// no clipping, and nothing that the mixer has to resample at load.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "built_data.h"
#include "platform/audio_decoders.h"
#include "platform/file_bytes.h"
#include "platform/sound.h"

namespace {

constexpr double fullScale = 32768.0;

// One decoded file as the game's decoder gives it: interleaved 16-bit samples.
struct Recording {
    DecodedAudio audio;

    size_t frames() const { return audio.channels > 0 ? audio.samples.size() / channels() : 0; }
    size_t channels() const { return static_cast<size_t>(audio.channels); }
    double seconds() const { return static_cast<double>(frames()) / audio.rate; }
    size_t framesIn(double milliseconds) const {
        return std::min(frames(), static_cast<size_t>(audio.rate * milliseconds / 1000.0));
    }
    // One channel's sample as a real from -1 to 1.
    double at(size_t channel, size_t frame) const {
        return audio.samples[frame * channels() + channel] / fullScale;
    }
};

Recording decoded(const std::string& path) {
    const auto bytes = readFileBytes(path, largestImageOrSoundFile);
    if (!bytes) return {};
    auto audio = decodeOgg(*bytes);
    if (!audio) return {};
    return {std::move(*audio)};
}

// The built sounds of one folder by name (without ".ogg"), decoded once per test program.
const std::map<std::string, Recording>& sounds(const std::string& folder) {
    static std::map<std::string, std::map<std::string, Recording>> decodedFolders;
    auto& decodedFolder = decodedFolders[folder];
    if (decodedFolder.empty()) {
        for (const auto& entry : std::filesystem::directory_iterator(builtDataFolder() + "/" + folder)) {
            decodedFolder[entry.path().stem().string()] = decoded(entry.path().string());
        }
    }
    return decodedFolder;
}

const std::map<std::string, Recording>& music() { return sounds("OGG Music"); }
const std::map<std::string, Recording>& effects() { return sounds("OGG Sound FX"); }

std::vector<std::pair<std::string, const Recording*>> everySound() {
    std::vector<std::pair<std::string, const Recording*>> all;
    for (const auto* folder : {&music(), &effects()}) {
        for (const auto& [name, recording] : *folder) all.emplace_back(name, &recording);
    }
    return all;
}

double peak(const Recording& recording, size_t channel, size_t from, size_t to) {
    double loudest = 0.0;
    for (size_t i = from; i < to; ++i) loudest = std::max(loudest, std::abs(recording.at(channel, i)));
    return loudest;
}

double rms(const Recording& recording, size_t channel, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += recording.at(channel, i) * recording.at(channel, i);
    return std::sqrt(sum / static_cast<double>(std::max<size_t>(to - from, 1)));
}

TEST(ContentAudio, EveryFolderHoldsDecodableSounds) {
    ASSERT_TRUE(music().contains("Duty Calls"));
    ASSERT_GE(music().size(), 2u);
    ASSERT_GE(effects().size(), 10u);
    for (const auto& [name, recording] : everySound()) {
        EXPECT_GT(recording->frames(), 0u) << name << " does not decode";
    }
}

TEST(ContentAudio, EverySoundIsAtTheMixerRateSoNothingIsResampledAtLoad) {
    for (const auto& [name, recording] : everySound()) EXPECT_EQ(recording->audio.rate, mixerRate) << name;
}

// The menu theme plays once through while a first visit's questions are answered; a
// mission track loops for the whole mission, so a short one is heard repeating.
TEST(ContentAudio, MusicIsLongEnoughToCarryTheMenusAndHideItsLoop) {
    for (const auto& [name, recording] : music()) {
        EXPECT_GE(recording.seconds(), name == "Duty Calls" ? 170.0 : 60.0) << name;
    }
}

// A sound that starts or stops on a loud sample clicks, at every start, every stop and
// every pass of a loop.
TEST(ContentAudio, EverySoundStartsAndEndsAtSilence) {
    for (const auto& [name, recording] : everySound()) {
        const size_t edge = recording->framesIn(1.0);
        const size_t frames = recording->frames();
        for (size_t c = 0; c < recording->channels(); ++c) {
            EXPECT_LT(std::abs(recording->at(c, 0)), 0.01) << name << " starts on a loud sample";
            EXPECT_LT(std::abs(recording->at(c, frames - 1)), 0.01) << name << " ends on a loud sample";
            EXPECT_LT(peak(*recording, c, 0, edge), 0.1) << name << " starts without a fade";
            EXPECT_LT(peak(*recording, c, frames - edge, frames), 0.1) << name << " ends without a fade";
        }
    }
}

// An offset wastes headroom and thumps wherever the sound starts or stops.
TEST(ContentAudio, NoSoundCarriesAnOffset) {
    for (const auto& [name, recording] : everySound()) {
        for (size_t c = 0; c < recording->channels(); ++c) {
            double sum = 0.0;
            for (size_t i = 0; i < recording->frames(); ++i) sum += recording->at(c, i);
            EXPECT_LT(std::abs(sum / static_cast<double>(recording->frames())), 0.005) << name;
        }
    }
}

TEST(ContentAudio, NoSoundClips) {
    for (const auto& [name, recording] : everySound()) {
        for (size_t c = 0; c < recording->channels(); ++c) {
            EXPECT_LT(peak(*recording, c, 0, recording->frames()), 32767.0 / fullScale) << name;
        }
    }
}

// A mission track plays again as soon as it ends, so its last moments run into its first
// ones: the music carries on across the seam at about the same loudness, with no fade
// out and back in, and no jump from the last sample to the first.
TEST(ContentAudio, MissionTracksRunOnAcrossTheirLoopSeam) {
    for (const auto& [name, recording] : music()) {
        if (name == "Duty Calls") continue;
        const size_t around = recording.framesIn(300.0);
        const size_t frames = recording.frames();
        for (size_t c = 0; c < recording.channels(); ++c) {
            EXPECT_LT(std::abs(recording.at(c, frames - 1) - recording.at(c, 0)), 0.01) << name;
            const double before = rms(recording, c, frames - around, frames);
            const double after = rms(recording, c, 0, around);
            EXPECT_GT(before, 0.02) << name << " fades out before its seam";
            EXPECT_GT(after, 0.02) << name << " fades in after its seam";
            EXPECT_LT(std::max(before, after) / std::min(before, after), 4.0) << name;
        }
    }
}

}  // namespace
