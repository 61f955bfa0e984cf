/*
 * Synthesises the game's sound effects sample by sample and writes each one to an Ogg file. render
 * evaluates a function of time at each sample, sweep turns a pitch curve into a continuous-phase
 * tone, filtered runs a filter whose frequency may change over time, noise and shaped give
 * enveloped noise, and sum mixes layers. Each effect builds several layers, sums them and ends in
 * finished. makeSoundEffects then makes and writes the effects in table order. Every noise layer
 * has its own fixed seed.
 */
#include "sound_effects.h"

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include "ogg_file.h"
#include "synth.h"

namespace {

using Kind = Filter::Kind;
constexpr double tau = 2.0 * std::numbers::pi;

Signal render(double seconds, const std::function<double(double)>& sample) {
    // Fixes the rate to the module-wide sampleRate, so every layer lines up sample for sample.
    return ::render(seconds, sampleRate, sample);
}

// A tone whose pitch follows a function of time; `wave` maps the phase to a sample.
std::function<double(double)> sweep(std::function<double(double)> pitch, std::function<double(double)> wave) {
    // The phase lives behind a shared pointer so every copy of the returned std::function advances
    // one accumulator.
    auto phase = std::make_shared<double>(0.0);
    return [=](double t) {
        *phase += pitch(t) / sampleRate;
        return wave(*phase);
    };
}

Signal filtered(Signal signal, Kind kind, const std::function<double(double)>& frequency, double resonance) {
    Filter filter;
    for (size_t i = 0; i < signal.size(); ++i) {
        // One Filter keeps its state across the whole signal. Its settings are recomputed at every
        // sample from the time i / sampleRate in seconds, which lets the frequency move.
        filter.set(kind, frequency(i / sampleRate), resonance, sampleRate);
        signal[i] = filter.process(signal[i]);
    }
    return signal;
}

Signal noise(double seconds, uint64_t seed) {
    Prng random(seed);
    // random is captured by reference, which holds because render runs before noise returns.
    return render(seconds, [&](double) { return random.signedUnit(); });
}

// Scales each sample by a function of time.
Signal shaped(Signal signal, const std::function<double(double)>& envelope) {
    for (size_t i = 0; i < signal.size(); ++i) signal[i] *= static_cast<float>(envelope(i / sampleRate));
    return signal;
}

Signal sum(std::initializer_list<Signal> parts) {
    size_t length = 0;
    // The longest part sets the length, and shorter parts fall silent after their own end. An
    // empty list yields an empty signal.
    for (const Signal& part : parts) length = std::max(length, part.size());
    Signal out(length);
    for (const Signal& part : parts) mixInto(out, part, 0);
    return out;
}

// Every effect ends here: no offset, a common peak, and a fade short enough to keep the
// attack's edge.
Signal finished(Signal signal) {
    // The offset is removed before normalising, so the 0.85 peak is measured on the centred
    // signal. The 5 ms fade comes last, so nothing later can lift the ends.
    removeDc(signal, false);
    normalise(signal, 0.85f);
    fadeEnds(signal, 0.005);
    return signal;
}

Signal withRoom(Signal signal, double tail, double size, float wet) {
    // Pads tail seconds of silence so the reverb has room to ring out instead of being cut off at
    // the dry sound's end.
    signal.resize(signal.size() + static_cast<size_t>(tail * sampleRate));
    return reverb(signal, sampleRate, size, wet, false);
}

Signal gatlingLaser() {
    // The pitch starts at 1900 + 350 = 2250 Hz and decays toward 350 Hz with a 35 ms time
    // constant. By the end at 0.11 s it is about 430 Hz.
    auto zap = sweep([](double t) { return 1900.0 * std::exp(-t / 0.035) + 350.0; },
                     [](double p) { return 0.6 * squareWave(p, 0.3) + 0.4 * sawWave(p * 1.01); });
    Signal tone = render(0.11, [&](double t) { return zap(t) * fall(t, 0.03) * rise(t, 0.0, 0.002); });
    Signal click = shaped(noise(0.02, 11), [](double t) { return 0.3 * fall(t, 0.004); });
    return finished(filtered(
        sum({tone, click}), Kind::LowPass, [](double) { return 5000.0; }, 0.7));
}

Signal superGatlingLaser() {
    auto low = sweep([](double t) { return 2600.0 * std::exp(-t / 0.06) + 600.0; }, sawWave);
    // The square runs 1.5 times the saw's pitch: 4800 Hz against 3200 Hz at the start.
    auto high = sweep([](double t) { return (2600.0 * std::exp(-t / 0.06) + 600.0) * 1.5; },
                      [](double p) { return squareWave(p); });
    Signal tone = render(0.22, [&](double t) {
        // Amplitude modulation at 90 Hz between 0.4 and 1.0.
        const double buzz = 0.7 + 0.3 * std::sin(tau * 90.0 * t);
        return (0.5 * low(t) + 0.3 * high(t)) * buzz * fall(t, 0.07) * rise(t, 0.0, 0.002);
    });
    return finished(filtered(
        tone, Kind::LowPass, [](double) { return 7000.0; }, 0.7));
}

Signal sniperLaser() {
    auto zap = sweep([](double t) { return 3200.0 * std::exp(-t / 0.12) + 180.0; },
                     [](double p) { return 0.6 * sawWave(p) + 0.4 * squareWave(p * 0.5); });
    // A sine thump falling from 110 Hz toward 40 Hz under the zap.
    auto thump = sweep([](double t) { return 70.0 * std::exp(-t / 0.3) + 40.0; }, sineWave);
    Signal tone = render(0.9, [&](double t) {
        return zap(t) * fall(t, 0.18) * rise(t, 0.0, 0.003) + 0.8 * thump(t) * fall(t, 0.15);
    });
    Signal shimmer = shaped(filtered(
                                noise(0.9, 12), Kind::BandPass, [](double) { return 3000.0; }, 2.0),
                            [](double t) { return 0.5 * fall(t, 0.25); });
    return finished(withRoom(sum({tone, shimmer}), 0.5, 1.2, 0.35f));
}

Signal beamHum() {
    auto wobble = [](double t) { return 1.0 + 0.02 * std::sin(tau * 7.0 * t); };
    // The pitch functions capture wobble by reference, so a, b and c must not outlive beamHum. b
    // runs 0.7 percent above a, which at 110 Hz beats about 0.77 times a second.
    auto a = sweep([&](double t) { return 110.0 * wobble(t); }, sawWave);
    auto b = sweep([&](double t) { return 110.0 * 1.007 * wobble(t); }, sawWave);
    auto c = sweep([&](double t) { return 220.0 * wobble(t); }, [](double p) { return squareWave(p, 0.25); });
    // Rises over the first 30 ms, and the one-minus-rise term takes it down from 0.5 s. The sizzle
    // reuses this envelope so both layers end together.
    auto envelope = [](double t) { return rise(t, 0.0, 0.03) * (1.0 - rise(t, 0.5, 0.05)); };
    Signal hum = render(0.55, [&](double t) { return (a(t) + b(t) + 0.3 * c(t)) * envelope(t); });
    hum = filtered(
        hum, Kind::LowPass, [](double) { return 3000.0; }, 0.9);
    Signal sizzle = shaped(filtered(
                               noise(0.55, 13), Kind::BandPass, [](double) { return 4000.0; }, 1.5),
                           [&](double t) { return 0.4 * envelope(t); });
    return finished(sum({hum, sizzle}));
}

Signal impact() {
    Signal burst = shaped(filtered(
                              noise(0.25, 14), Kind::LowPass, [](double) { return 3500.0; }, 0.7),
                          [](double t) { return fall(t, 0.02); });
    // Three fixed partials at 1230, 1870 and 2710 Hz make a ring, over a 140 Hz body that dies
    // faster.
    Signal ring = render(0.25, [](double t) {
        const double w = tau * t;
        return 0.4 * (std::sin(w * 1230.0) + 0.7 * std::sin(w * 1870.0) + 0.5 * std::sin(w * 2710.0)) *
                   fall(t, 0.06) +
               0.8 * std::sin(w * 140.0) * fall(t, 0.04);
    });
    return finished(sum({burst, ring}));
}

// A rushing launch: noise through a band that climbs, over a low thump.
Signal launch(double seconds, double bandFrom, double bandTo, double body, uint64_t seed) {
    Signal rush = filtered(
        noise(seconds, seed), Kind::BandPass,
        [=](double t) { return bandFrom + (bandTo - bandFrom) * rise(t, 0.0, seconds * 0.8); }, 1.2);
    rush = shaped(rush, [=](double t) {
        // A 20 ms attack, an exponential decay with time constant body starting after 50 ms, and a
        // fade over the last 0.15 s.
        return rise(t, 0.0, 0.02) * std::exp(-std::max(0.0, t - 0.05) / body) *
               (1.0 - rise(t, seconds - 0.15, 0.15));
    });
    auto thump = sweep([](double t) { return 90.0 * std::exp(-t / 0.1) + 50.0; }, sineWave);
    Signal low = render(seconds, [&](double t) { return 0.25 * thump(t) * fall(t, 0.05); });
    Signal hiss = shaped(filtered(
                             noise(seconds, seed + 1), Kind::HighPass, [](double) { return 2500.0; }, 0.7),
                         [](double t) { return 0.15 * fall(t, 0.1); });
    return finished(sum({rush, low, hiss}));
}

// Noise whose brightness dies away over a deep thump, with optional crackle of debris and
// later blasts (at the given times, each weaker than the one before).
Signal explosion(double seconds, double body, double bright, double thumpHz, int crackles,
                 std::vector<double> echoes, uint64_t seed) {
    Signal blast = filtered(
        noise(seconds, seed), Kind::LowPass,
        [=](double t) { return 150.0 + bright * std::exp(-t / (body * 0.6)); }, 0.8);
    blast = shaped(blast, [=](double t) {
        // echoes holds times in seconds. Each added blast rises from its time and decays with 0.7
        // of body, with strengths 0.6, 0.42, 0.294 and so on.
        double level = rise(t, 0.0, 0.004) * fall(t, body);
        double strength = 0.6;
        for (double at : echoes) {
            level += strength * rise(t, at, 0.01) * fall(t - at, body * 0.7);
            strength *= 0.7;
        }
        return 2.5 * level;
    });
    // The thump starts at twice thumpHz and settles to thumpHz with an 80 ms time constant.
    auto thump = sweep([=](double t) { return thumpHz * (1.0 + std::exp(-t / 0.08)); }, sineWave);
    Signal low =
        render(seconds, [&](double t) { return 0.9 * thump(t) * fall(t, body * 0.8) * rise(t, 0.0, 0.003); });
    Signal rumble = shaped(filtered(
                               noise(seconds, seed + 3), Kind::LowPass, [](double) { return 220.0; }, 0.7),
                           [=](double t) {
                               return 6.0 * rise(t, 0.0, 0.02) * fall(t, body * 1.8) *
                                      (1.0 - rise(t, seconds - 0.2, 0.2));
                           });
    // The crackle track has the same length as low, which is seconds long, so each pop mixes in at
    // an offset from the start of the effect.
    Signal crackle(low.size());
    Prng random(seed + 7);
    for (int i = 0; i < crackles; ++i) {
        // Each pop takes two draws, its time in 0.04 to 0.6 × seconds and then its gain.
        // Reordering them changes every pop.
        const double at = random.range(0.04, seconds * 0.6);
        Signal pop =
            shaped(filtered(
                       noise(0.03, seed + 100 + i), Kind::HighPass, [](double) { return 1800.0; }, 0.7),
                   [](double t) { return fall(t, 0.005); });
        mixInto(crackle, pop, static_cast<size_t>(at * sampleRate),
                static_cast<float>(random.range(0.15, 0.45)));
    }
    return finished(withRoom(sum({blast, low, rumble, crackle}), 0.3, 1.5, 0.25f));
}

Signal flakBurst() {
    Signal crack = shaped(filtered(
                              noise(0.1, 30), Kind::HighPass, [](double) { return 2000.0; }, 0.7),
                          [](double t) { return 1.4 * fall(t, 0.015); });
    // The body returned by explosion has already been through finished. The sum is finished again
    // so the crack and body share one peak.
    Signal body = explosion(0.7, 0.12, 2500.0, 80.0, 10, {}, 31);
    return finished(sum({crack, body}));
}

Signal radioChirp() {
    auto beep = [](double t, double start, double length) {
        // A gate of about 1 between start and start + length, with 3 ms ramps at each edge.
        return rise(t, start, 0.003) * (1.0 - rise(t, start + length - 0.003, 0.003));
    };
    Signal chirp = render(0.6, [&](double t) {
        const double w = tau * t;
        // Beeps at 1400 Hz over 0 to 0.07 s and at 1900 Hz over 0.1 to 0.17 s. tanh of twice the
        // sum soft-clips them into a harsher tone.
        return std::tanh(
            2.0 * (std::sin(w * 1400.0) * beep(t, 0.0, 0.07) + std::sin(w * 1900.0) * beep(t, 0.1, 0.07)));
    });
    Signal hiss = shaped(filtered(
                             noise(0.6, 40), Kind::BandPass, [](double) { return 2500.0; }, 0.8),
                         [](double t) { return 0.5 * rise(t, 0.19, 0.01) * fall(t - 0.2, 0.12) + 0.06; });
    return finished(filtered(
        sum({chirp, hiss}), Kind::BandPass, [](double) { return 1800.0; }, 0.6));
}

}  // namespace

void makeSoundEffects(const std::string& folder) {
    // Each name becomes the file name under folder. The twelve entries are written in this order,
    // and the lambdas fix each variant's parameters and seed.
    const std::pair<const char*, std::function<Signal()>> effects[] = {
        {"gatling_laser", gatlingLaser},
        {"super_gatling_laser", superGatlingLaser},
        {"sniper_laser", sniperLaser},
        {"laser_2", beamHum},
        {"impact_1", impact},
        {"rocket_launch", [] { return launch(0.6, 300.0, 2800.0, 0.25, 20); }},
        {"RocketFire", [] { return launch(0.45, 800.0, 3500.0, 0.15, 22); }},
        {"RocketExplode", [] { return explosion(1.0, 0.25, 3000.0, 55.0, 6, {}, 24); }},
        {"flak_explosion", flakBurst},
        {"radio_message", radioChirp},
        {"explosion_small", [] { return explosion(1.3, 0.3, 3500.0, 60.0, 14, {0.25}, 26); }},
        {"explosion_large",
         [] {
             return explosion(2.4, 0.55, 2500.0, 42.0, 24, {0.3, 0.75}, 28);
         }},
    };
    for (const auto& [name, make] : effects) {
        // Each effect is synthesised only when its turn comes, so only one finished signal is held
        // at a time.
        writeOgg(folder + "/" + name + ".ogg", make(), static_cast<int>(sampleRate), 0.4f);
    }
}
