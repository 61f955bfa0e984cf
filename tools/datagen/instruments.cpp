/*
 * Synthesises each instrument's note as a Signal by rendering a per-sample function at sampleRate.
 * The functions are built from oscillators, an attack-decay-sustain-release envelope and resonant
 * filters. Several voices keep state inside their sample functions, such as a phase accumulator, a
 * filter or a noise source, so each function is meant to be called once per sample in time order.
 * Rendered lengths add a tail past the written length so that releases ring out, and the drums
 * ignore pitch and length.
 */
#include "instruments.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

using Kind = Filter::Kind;

// A note's loudness over time: attack, a fall toward the sustain level, and a release
// after the written length.
double envelope(double t, double length, double attack, double decay, double sustain, double release) {
    // Attack ramps linearly from 0 to 1. After it, the level falls exponentially toward sustain
    // with time constant decay, and past length the held level is multiplied by an exponential
    // release. For strings at t = 0.85 s this gives 0.85 + 0.15 * e^-1 ≈ 0.905.
    if (t < attack) return t / attack;
    const double held = sustain + (1.0 - sustain) * std::exp(-(t - attack) / decay);
    if (t < length) return held;
    return held * std::exp(-(t - length) / release);
}

Signal voice(double seconds, const std::function<double(double t)>& sample) {
    return render(seconds, sampleRate, sample);
}

Signal filtered(Signal signal, Kind kind, double frequency, double resonance = 0.7) {
    Filter filter;
    filter.set(kind, frequency, resonance, sampleRate);
    // A fresh filter runs through the samples in order. The signal is taken by value and returned
    // filtered.
    for (float& s : signal) s = filter.process(s);
    return signal;
}

// A slow, shallow pitch wobble that sets in once the note has settled.
double vibrato(double t, double depth) {
    // A 5.2 Hz wobble, where a depth of 0.003 is a pitch swing of ±0.3 percent.
    return 1.0 + depth * std::sin(2.0 * std::numbers::pi * 5.2 * t) * rise(t, 0.25, 0.4);
}

// A tone whose pitch slides down from `from` times its rest to its rest over `time`.
std::function<double(double)> droppingSine(double frequency, double from, double time) {
    // The phase is accumulated per call rather than computed from t, so the changing pitch never
    // jumps. It is held by a shared pointer so that copies of the lambda share one running phase.
    // For the kick, 48 Hz with from 3.0 starts at 144 Hz and settles with a 0.035 s time constant.
    auto phase = std::make_shared<double>(0.0);
    return [=](double t) {
        *phase += frequency * (1.0 + (from - 1.0) * std::exp(-t / time)) / sampleRate;
        return sineWave(*phase);
    };
}

// Filtered noise from a source of its own, so that the same hit always sounds alike.
std::function<double()> filteredNoise(uint64_t seed, Kind kind, double frequency, double resonance) {
    auto random = std::make_shared<Prng>(seed);
    auto filter = std::make_shared<Filter>();
    filter->set(kind, frequency, resonance, sampleRate);
    return [=] { return filter->process(static_cast<float>(random->signedUnit())); };
}

}  // namespace

Signal strings(double frequency, double seconds, float velocity) {
    const double step = frequency / sampleRate;
    // Three saws detuned by ±0.5 percent, one of them phase-shifted, thicken the tone. The 0.9 s
    // beyond the written length lets the 0.35 s release fade.
    Signal out = voice(seconds + 0.9, [=](double t) {
        const double p = frequency * t;
        const double wave =
            smoothSaw(p, step) + smoothSaw(p * 1.005, step) + smoothSaw(p * 0.995 + 0.3, step);
        return wave / 3.0 * envelope(t, seconds, 0.25, 0.6, 0.85, 0.35) * velocity;
    });
    // Two low-passes in series, at 1500 Hz and 2400 Hz, steepen the roll-off.
    return filtered(filtered(std::move(out), Kind::LowPass, 1500.0), Kind::LowPass, 2400.0);
}

Signal brass(double frequency, double seconds, float velocity) {
    const double step = frequency / sampleRate;
    Signal out = voice(seconds + 0.3, [=](double t) {
        const double p = frequency * t * vibrato(t, 0.003);
        return (smoothSaw(p, step) + 0.5 * smoothSaw(p * 1.003 + 0.5, step)) *
               envelope(t, seconds * 0.95, 0.04, 0.4, 0.8, 0.12) * velocity;
    });
    // The brightness swells in with the note and settles, as a horn's does.
    Filter filter;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i / sampleRate;
        // The cutoff is reset every sample to 700 Hz plus up to 2400 Hz scaled by velocity, so
        // louder notes open brighter. The extra brightness then decays with a 0.9 s time constant.
        filter.set(Kind::LowPass, 700.0 + 2400.0 * rise(t, 0.0, 0.08) * std::exp(-t / 0.9) * velocity, 1.1,
                   sampleRate);
        out[i] = filter.process(out[i]);
    }
    return out;
}

Signal flute(double frequency, double seconds, float velocity) {
    // The noise seed comes from the pitch, so each pitch has its own breath, band-passed at twice
    // the note frequency.
    auto breath =
        filteredNoise(static_cast<uint64_t>(frequency * 100.0), Kind::BandPass, frequency * 2.0, 1.5);
    return voice(seconds + 0.35, [&](double t) {
        const double p = frequency * t * vibrato(t, 0.005);
        const double tone = sineWave(p) + 0.25 * triangleWave(2.0 * p) + 0.1 * sineWave(3.0 * p);
        const double air = breath() * (0.15 + 0.6 * fall(t, 0.05));
        return (tone + air) * 0.7 * envelope(t, seconds * 0.95, 0.05, 0.5, 0.8, 0.15) * velocity;
    });
}

Signal bass(double frequency, double seconds, float velocity) {
    const double step = frequency / sampleRate;
    Signal out = voice(seconds + 0.2, [=](double t) {
        const double p = frequency * t;
        return (0.6 * smoothSaw(p, step) + 0.4 * smoothSquare(p, step)) *
               envelope(t, seconds * 0.9, 0.006, 0.18, 0.65, 0.06) * velocity;
    });
    // A single 650 Hz low-pass tames the mix of saw and square.
    return filtered(std::move(out), Kind::LowPass, 650.0);
}

Signal pluck(double frequency, double seconds, float velocity) {
    // The written length is capped at 0.4 s, and envelope gets length 0 so the release starts at
    // once. After the 3 ms attack, the level is e^-((t - 0.003) / 0.25) times e^-(t / 0.25).
    return voice(std::min(seconds, 0.4) + 0.6, [=](double t) {
        const double p = frequency * t;
        return (triangleWave(p) + 0.2 * sineWave(2.0 * p) * fall(t, 0.1)) *
               envelope(t, 0.0, 0.003, 0.25, 0.0, 0.25) * velocity;
    });
}

Signal bell(double frequency, double seconds, float velocity) {
    // The partials at 2.76 and 5.4 times the pitch are inharmonic, and the higher ones die faster.
    // The note runs at least 2 s whatever its written length.
    return voice(std::max(seconds, 1.5) + 0.5, [=](double t) {
        const double p = frequency * t;
        const double body = sineWave(p) + 0.45 * sineWave(2.76 * p) * fall(t, 0.35) +
                            0.25 * sineWave(5.4 * p) * fall(t, 0.12) + 0.3 * sineWave(2.0 * p) * fall(t, 0.8);
        return body * rise(t, 0.0, 0.002) * fall(t, 1.1) * velocity * 0.5;
    });
}

Signal timpani(double frequency, double seconds, float velocity) {
    auto skin = filteredNoise(0x7133, Kind::LowPass, 400.0, 0.7);
    // The drum starts 8 percent sharp and the overtone, a fifth up, starts 5 percent sharp. Both
    // settle with a 0.05 s time constant.
    auto drum = droppingSine(frequency, 1.08, 0.05);
    auto overtone = droppingSine(frequency * 1.5, 1.05, 0.05);
    return voice(std::max(seconds, 0.2) + 0.9, [&](double t) {
        const double thud = skin() * fall(t, 0.03) * 2.0;
        return (drum(t) * fall(t, 0.7) + 0.35 * overtone(t) * fall(t, 0.3) + thud) * rise(t, 0.0, 0.003) *
               velocity;
    });
}

Signal kick(double, double, float velocity) {
    // Every kick lasts 0.35 s, whatever pitch and length are passed.
    auto drum = droppingSine(48.0, 3.0, 0.035);
    return voice(0.35, [=](double t) { return drum(t) * fall(t, 0.13) * rise(t, 0.0, 0.001) * velocity; });
}

Signal snare(double, double, float velocity) {
    auto band = filteredNoise(0x5AA5E, Kind::BandPass, 1900.0, 0.6);
    return voice(0.3, [&](double t) {
        const double rattle = band() * 2.2 * fall(t, 0.08);
        // A 185 Hz tone under the band-passed rattle gives the shell some body and dies out faster
        // than the rattle.
        return (rattle + 0.5 * sineWave(185.0 * t) * fall(t, 0.04)) * rise(t, 0.0, 0.001) * velocity;
    });
}

Signal hat(double, double, float velocity) {
    auto hiss = filteredNoise(0x4A7, Kind::HighPass, 7000.0, 0.7);
    return voice(0.1, [&](double t) { return hiss() * fall(t, 0.02) * velocity; });
}

Signal tom(double, double, float velocity) {
    auto drum = droppingSine(95.0, 1.5, 0.08);
    return voice(0.6, [=](double t) { return drum(t) * fall(t, 0.22) * rise(t, 0.0, 0.002) * velocity; });
}

Signal cymbal(double, double, float velocity) {
    auto shimmer = filteredNoise(0xC7A5, Kind::HighPass, 4500.0, 0.5);
    return voice(2.5, [&](double t) { return shimmer() * fall(t, 0.7) * rise(t, 0.0, 0.002) * velocity; });
}

Signal surf(double, double seconds, float velocity) {
    // Seeding from the length makes every wave of the same length identical.
    Prng random(static_cast<uint64_t>(seconds * 1000.0));
    Filter wash;
    return voice(seconds, [&](double t) {
        // swell is a half sine over the length: 0 at both ends and 1 in the middle. Squared, it
        // sets both the loudness and the low-pass cutoff, which moves from 300 Hz up to 1800 Hz at
        // the crest.
        const double swell = std::sin(std::numbers::pi * t / seconds);
        wash.set(Kind::LowPass, 300.0 + 1500.0 * swell * swell, 0.6, sampleRate);
        return wash.process(static_cast<float>(random.signedUnit())) * swell * swell * velocity;
    });
}
