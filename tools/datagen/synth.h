#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "prng.h"

// Mono sound as reals from -1 to 1, and the few building blocks the effects and the
// music are made of.
using Signal = std::vector<float>;

// The game's mixer runs at this rate; sounds made at it are never resampled at load.
constexpr double sampleRate = 44100.0;

// A two-pole filter (the usual "cookbook" biquad) whose settings may change per sample.
class Filter {
public:
    enum class Kind { LowPass, HighPass, BandPass };
    void set(Kind kind, double frequency, double resonance, double rate);
    float process(float input);

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Band-limited enough for our purposes: the waves the instruments use, phase in cycles.
double sineWave(double phase);
double triangleWave(double phase);
double sawWave(double phase);
double squareWave(double phase, double duty = 0.5);
// The same two waves with their steps smoothed (polyBLEP), for tones held long enough
// that the naive waves' aliasing would be heard; `increment` is the phase step per sample.
double smoothSaw(double phase, double increment);
double smoothSquare(double phase, double increment, double duty = 0.5);

// `seconds` of sound at `rate` from a function of the time in seconds.
Signal render(double seconds, double rate, const std::function<double(double)>& sample);

// exp(-t / time): a fall to about a third after `time` seconds.
double fall(double t, double time);
// 0 before `start`, rising to 1 over `length` seconds.
double rise(double t, double start, double length);

// Adds `source` into `target` from sample `at` on; with `wrap`, what passes the end
// continues at the start (for seamless loops).
void mixInto(Signal& target, const Signal& source, size_t at, float gain = 1.0f, bool wrap = false);
// Scales the signal so that its loudest sample is `peak`.
void normalise(Signal& signal, float peak);
// Short raised-cosine fades at both ends, so that a sound starts and stops at silence.
void fadeEnds(Signal& signal, double seconds);
// Takes out any constant offset: a high-pass well below hearing, then the mean. With
// `loop`, the filter is first run over the whole signal so the seam sees its settled state.
void removeDc(Signal& signal, bool loop);

// A small room: a few feedback combs and all-pass stages. With `loop`, the signal is run
// through twice and the second pass kept, so the tail of the end rings into the start.
Signal reverb(const Signal& dry, double rate, double size, float wet, bool loop);
