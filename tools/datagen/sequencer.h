#pragma once

#include <functional>
#include <string>
#include <vector>

#include "synth.h"

constexpr double musicRate = 22050.0;

struct Note {
    double beat;    // start, in beats from the start of the song
    double length;  // in beats
    double frequency;
    float velocity;
};

// Notes written as text: "D5/1.5 A4/.5 -/1" is D5 for a beat and a half, A4 for half a
// beat, then a beat of rest. Note names run C, C#, Db ... B with an octave number.
std::vector<Note> melody(const std::string& text, float velocity = 1.0f);

// A chord per bar-length token, "Dm/4 Bb/4 F#/4": each gives its root and its three
// chord tones. `octave` places the root.
struct Chord {
    double beat;
    double length;
    std::vector<double> tones;  // root, third, fifth (Hz)
};
std::vector<Chord> progression(const std::string& text, int octave);

// One voice of an instrument: a note of `seconds` (its tail may ring longer).
using Instrument = std::function<Signal(double frequency, double seconds, float velocity)>;

// A looping piece of music: everything that rings past the end comes back in at the start.
class Song {
public:
    Song(double beatsPerMinute, int beats);

    double secondsPerBeat() const { return 60.0 / beatsPerMinute_; }
    void play(const Instrument& instrument, const std::vector<Note>& notes, float gain);
    // A drum line: one character per sixteenth note, repeated to the end of the song;
    // "x" a full hit, "o" a soft one, anything else a rest.
    void drum(const Instrument& voice, const std::string& pattern, float gain);
    // Reverb over the whole loop, then a common level.
    Signal finish(double roomSize, float wet) const;

private:
    double beatsPerMinute_;
    Signal mix_;
};
