#pragma once

#include <functional>
#include <string>
#include <vector>

#include "synth.h"

struct Note {
    double beat;    // start, in beats from the start of the song
    double length;  // in beats
    double frequency;
    float velocity;
};

// Notes written as text from beat `start` on: "D5/1.5 A4/.5 -/1" is D5 for a beat and a
// half, A4 for half a beat, then a beat of rest. Note names run C, C#, Db ... B with an
// octave number. The phrasing is 4/4: a note on a bar's first beat is played fullest, one
// on another beat a little softer, one between beats softer still.
std::vector<Note> melody(const std::string& text, double start = 0.0);

// A chord per token from beat `start` on, "Dm/4 Bb/4 F#/4": each gives its root and its
// three chord tones. `octave` places the root.
struct Chord {
    double beat;
    double length;
    std::vector<double> tones;  // root, third, fifth (Hz)
};
std::vector<Chord> progression(const std::string& text, int octave, double start = 0.0);

// The same notes `octaves` octaves higher (or lower, when negative).
std::vector<Note> octaveShifted(std::vector<Note> notes, int octaves);

// Parts drawn from chords: the chords held; the roots, an octave apart on alternate steps
// of `step` beats; rising chord tones an octave up, one per `step` beats.
std::vector<Note> chordTones(const std::vector<Chord>& chords, float velocity);
std::vector<Note> walkingRoots(const std::vector<Chord>& chords, double step, float velocity);
std::vector<Note> arpeggio(const std::vector<Chord>& chords, double step, float velocity);
// A drum roll on one pitch: strokes every `step` beats, swelling from one loudness to another.
std::vector<Note> roll(double frequency, double start, double beats, double step, float from, float to);

// One voice of an instrument: a note of `seconds` (its tail may ring longer).
using Instrument = std::function<Signal(double frequency, double seconds, float velocity)>;

// A piece of music. A looping one is exactly `beats` long and whatever rings past its end
// comes back in at its start; a piece that plays once gets `tail` seconds after its last
// beat to ring out. It is mono: stereo would double the decoding that the game does for
// all its music at start-up.
class Song {
public:
    Song(double beatsPerMinute, double beats, bool loops, double tail = 0.0);

    double secondsPerBeat() const { return 60.0 / beatsPerMinute_; }
    void play(const Instrument& instrument, const std::vector<Note>& notes, float gain);
    // A drum line from beat `from` to beat `to`: one character per sixteenth note,
    // repeated; "x" a full hit, "o" a soft one, anything else a rest.
    void drum(const Instrument& voice, const std::string& pattern, float gain, double from, double to);
    // Reverb, no offset, a common level and silent ends.
    Signal finish(double roomSize, float wet) const;

private:
    void place(const Signal& sound, double beat, float gain);

    double beatsPerMinute_;
    bool loops_;
    Signal mix_;
};
