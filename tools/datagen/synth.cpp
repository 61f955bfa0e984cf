/*
 * Builds mono sound from small parts: the oscillators map a phase in cycles to a value, render
 * samples a function of time into a Signal, and the envelope, mixing and clean-up steps edit
 * Signals in place. Filter carries its last two inputs and outputs from call to call, so one
 * instance serves one stream, fed in order. removeDc and reverb can run a signal twice so that a
 * loop's start hears the state its end leaves.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double tau = 2.0 * std::numbers::pi;
}

void Filter::set(Kind kind, double frequency, double resonance, double rate) {
    // The frequency is held between 10 Hz and 0.45 of the rate (19845 Hz at 44100) and turned into
    // radians per sample.
    const double w = tau * std::clamp(frequency, 10.0, rate * 0.45) / rate;
    const double alpha = std::sin(w) / (2.0 * resonance);
    const double c = std::cos(w);
    const double a0 = 1.0 + alpha;
    switch (kind) {
        case Kind::LowPass:
            b0_ = (1.0 - c) * 0.5, b1_ = 1.0 - c, b2_ = (1.0 - c) * 0.5;
            break;
        case Kind::HighPass:
            b0_ = (1.0 + c) * 0.5, b1_ = -(1.0 + c), b2_ = (1.0 + c) * 0.5;
            break;
        case Kind::BandPass:
            b0_ = alpha, b1_ = 0.0, b2_ = -alpha;
            break;
    }
    // Dividing through by a0 here lets process run with no division.
    b0_ /= a0, b1_ /= a0, b2_ /= a0;
    a1_ = -2.0 * c / a0;
    a2_ = (1.0 - alpha) / a0;
}

// Direct form: the history is kept when set is called, so settings can change between samples
// without a click from a reset.
float Filter::process(float input) {
    const double y = b0_ * input + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_, x1_ = input;
    y2_ = y1_, y1_ = y;
    return static_cast<float>(y);
}

double sineWave(double phase) { return std::sin(tau * phase); }

double triangleWave(double phase) {
    // Only the fractional part counts: p 0 gives -1, 0.5 gives 1, 0.75 gives 0.
    const double p = phase - std::floor(phase);
    return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
}

double sawWave(double phase) { return 2.0 * (phase - std::floor(phase)) - 1.0; }

double squareWave(double phase, double duty) { return phase - std::floor(phase) < duty ? 1.0 : -1.0; }

namespace {

// The correction that turns a unit step at phase 0 into a band-limited one.
double blep(double p, double increment) {
    // The correction is nonzero only within one increment of the step: it is -1 at p 0 and nears
    // +1 just before the wrap.
    if (p < increment) {
        const double x = p / increment;
        return x + x - x * x - 1.0;
    }
    if (p > 1.0 - increment) {
        const double x = (p - 1.0) / increment;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

double wrapped(double phase) { return phase - std::floor(phase); }

}  // namespace

double smoothSaw(double phase, double increment) {
    const double p = wrapped(phase);
    // At p 0 the saw is -1 and the correction -1, giving 0; just before the wrap both are near 1,
    // so the jump is smoothed over two samples.
    return 2.0 * p - 1.0 - blep(p, increment);
}

double smoothSquare(double phase, double increment, double duty) {
    const double p = wrapped(phase);
    // The rise at phase 0 gets the correction added, the fall at duty subtracted, measured from
    // duty with its own wrap.
    return squareWave(p, duty) + blep(p, increment) - blep(wrapped(p - duty), increment);
}

Signal render(double seconds, double rate, const std::function<double(double)>& sample) {
    // The count is truncated: 0.5 s at 44100 gives 22050 samples, sample i at time i / rate.
    Signal out(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>(sample(static_cast<double>(i) / rate));
    return out;
}

// Zero before t reaches 0, so an envelope that has not started is silent.
double fall(double t, double time) { return t < 0.0 ? 0.0 : std::exp(-t / time); }

double rise(double t, double start, double length) { return std::clamp((t - start) / length, 0.0, 1.0); }

void mixInto(Signal& target, const Signal& source, size_t at, float gain, bool wrap) {
    for (size_t i = 0; i < source.size(); ++i) {
        size_t j = at + i;
        if (j >= target.size()) {
            // The empty check keeps the modulo from dividing by zero; for example, 10 samples at
            // 95 into 100 wrap onto 0 to 4.
            if (!wrap || target.empty()) return;
            j %= target.size();
        }
        target[j] += source[i] * gain;
    }
}

void normalise(Signal& signal, float peak) {
    float loudest = 0.0f;
    for (float s : signal) loudest = std::max(loudest, std::abs(s));
    // A silent signal is left as it is instead of being divided by zero.
    if (loudest <= 0.0f) return;
    for (float& s : signal) s *= peak / loudest;
}

void fadeEnds(Signal& signal, double seconds) {
    // Capping at half the signal keeps the two fades from overlapping; the length uses the global
    // sampleRate.
    const size_t length = std::min(signal.size() / 2, static_cast<size_t>(seconds * sampleRate));
    for (size_t i = 0; i < length; ++i) {
        // The gain is sin² of a quarter turn times i / length, rising from 0 toward 1.
        const double s = std::sin(0.25 * tau * static_cast<double>(i) / static_cast<double>(length));
        const auto f = static_cast<float>(s * s);
        signal[i] *= f;
        signal[signal.size() - 1 - i] *= f;
    }
}

void removeDc(Signal& signal, bool loop) {
    // A one-pole high-pass with its corner near 12 Hz.
    const double keep = std::exp(-tau * 12.0 / sampleRate);
    double previous = 0.0, out = 0.0;
    for (int round = loop ? 2 : 1; round > 0; --round) {
        for (float& s : signal) {
            out = s - previous + keep * out;
            previous = s;
            // When looping, the first round only settles the filter, and that state carries into
            // the round that writes.
            if (round == 1) s = static_cast<float>(out);
        }
    }
    double sum = 0.0;
    for (float s : signal) sum += s;
    // The max keeps an empty signal from dividing by zero.
    const auto mean = static_cast<float>(sum / static_cast<double>(std::max<size_t>(signal.size(), 1)));
    for (float& s : signal) s -= mean;
}

Signal reverb(const Signal& dry, double rate, double size, float wet, bool loop) {
    struct Line {
        std::vector<float> buffer;
        size_t position = 0;
        float step(float input, float feedback) {
            const float out = buffer[position];
            buffer[position] = input + out * feedback;
            position = (position + 1) % buffer.size();
            return out;
        }
    };
    const double combTimes[] = {0.0297, 0.0371, 0.0411, 0.0437};
    const double passTimes[] = {0.005, 0.0017};
    std::vector<Line> combs, passes;
    for (double t : combTimes)
        combs.push_back({std::vector<float>(static_cast<size_t>(t * size * rate) + 1)});
    for (double t : passTimes) passes.push_back({std::vector<float>(static_cast<size_t>(t * rate) + 1)});
    const float feedback = 0.78f;
    Signal out(dry.size());
    const int rounds = loop ? 2 : 1;
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < dry.size(); ++i) {
            float sum = 0.0f;
            for (Line& comb : combs) sum += comb.step(dry[i], feedback);
            // The average of the four combs.
            float s = sum * 0.25f;
            for (Line& pass : passes) {
                const float delayed = pass.buffer[pass.position];
                const float input = s + delayed * 0.5f;
                pass.buffer[pass.position] = input;
                pass.position = (pass.position + 1) % pass.buffer.size();
                // An all-pass stage with gain 0.5 smears echoes without colouring the level.
                s = delayed - input * 0.5f;
            }
            // With loop, the second round writes over the first, using delay state carried from
            // the end.
            out[i] = dry[i] + s * wet;
        }
    }
    return out;
}
