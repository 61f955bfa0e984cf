/*
 * Turns text scores into Note and Chord lists and mixes rendered instruments into a Song's sample
 * buffer. melody and progression read tokens of the form "name, octave, '/', length" and advance
 * the beat by each length. The helpers derive new note lists from chords. Song::play and
 * Song::drum render sounds with an Instrument, and place mixes each one in at its beat's sample
 * offset. finish post-processes the mix.
 */
#include "sequencer.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <thread>

namespace {

// Semitones above C of a note name ("C", "C#", "Db", ...).
int semitone(const std::string& name, size_t& used) {
    // Indexed by the letter minus 'A', so only the capital letters A to G are valid.
    static const int letters[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    int value = letters[name[0] - 'A'];
    used = 1;
    // '#' raises the note and 'b' lowers it by a semitone: "Bb5" gives 10 with two characters
    // used, and "Cb" gives -1.
    if (name.size() > 1 && name[1] == '#') ++value, used = 2;
    if (name.size() > 1 && name[1] == 'b') --value, used = 2;
    return value;
}

// How strongly a note starting at `beat` is played, by its place in a 4/4 bar.
float accent(double beat) {
    // Accent is measured on the absolute beat: beat 4 gets 1.0, beat 2 gets 0.88 and beat 2.5 gets
    // 0.78. Sections should therefore start on multiples of 4.
    if (std::fmod(beat, 4.0) < 1e-6) return 1.0f;
    return std::fmod(beat, 1.0) < 1e-6 ? 0.88f : 0.78f;
}

// 16.3516 Hz is C0: A4 is 9 + 12 * 4 = 57 semitones up, and 16.3516 * 2^(57/12) = 440 Hz.
double frequencyOf(int semitonesFromC0) { return 16.351597831287414 * std::pow(2.0, semitonesFromC0 / 12.0); }

}  // namespace

std::vector<Note> melody(const std::string& text, double start) {
    std::vector<Note> notes;
    std::istringstream tokens(text);
    std::string token;
    double beat = start;
    while (tokens >> token) {
        const size_t slash = token.find('/');
        const double length = std::stod(token.substr(slash + 1));
        // A token starting with '-' is a rest: it advances the beat but adds no note.
        if (token[0] != '-') {
            size_t used = 0;
            const int pitch = semitone(token, used);
            // The octave is read from the text between the note name and the slash: for "G#4/2",
            // used is 2 and the slash is at 3, so the octave is "4".
            const int octave = static_cast<int>(std::stod(token.substr(used, slash - used)));
            notes.push_back({beat, length, frequencyOf(pitch + 12 * octave), accent(beat)});
        }
        beat += length;
    }
    return notes;
}

std::vector<Chord> progression(const std::string& text, int octave, double start) {
    std::vector<Chord> chords;
    std::istringstream tokens(text);
    std::string token;
    double beat = start;
    while (tokens >> token) {
        const size_t slash = token.find('/');
        const double length = std::stod(token.substr(slash + 1));
        size_t used = 0;
        const int root = semitone(token, used) + 12 * octave;
        // An 'm' right after the root makes the third a minor third (3 semitones) instead of a
        // major one (4). For example, "Cm" at octave 3 gives C3, Eb3 and G3.
        const bool minor = used < slash && token[used] == 'm';
        chords.push_back(
            {beat, length, {frequencyOf(root), frequencyOf(root + (minor ? 3 : 4)), frequencyOf(root + 7)}});
        beat += length;
    }
    return chords;
}

std::vector<Note> octaveShifted(std::vector<Note> notes, int octaves) {
    // An octaves value of -1 multiplies every frequency by 0.5, and +1 doubles it.
    for (Note& note : notes) note.frequency *= std::pow(2.0, octaves);
    return notes;
}

std::vector<Note> chordTones(const std::vector<Chord>& chords, float velocity) {
    std::vector<Note> notes;
    for (const Chord& chord : chords) {
        for (double tone : chord.tones) notes.push_back({chord.beat, chord.length, tone, velocity});
    }
    return notes;
}

namespace {

// A note every `step` beats through each chord, `length` beats long, its pitch picked
// from the chord by the step's count within it.
std::vector<Note> stepThrough(const std::vector<Chord>& chords, double step, double length, float velocity,
                              const std::function<double(const Chord&, int)>& pitch) {
    std::vector<Note> notes;
    for (const Chord& chord : chords) {
        int i = 0;
        // The 1e-9 margin stops rounding from adding an extra step: a 4-beat chord at step 0.5
        // gives exactly eight notes, at offsets 0 to 3.5.
        for (double beat = 0.0; beat < chord.length - 1e-9; beat += step, ++i) {
            notes.push_back({chord.beat + beat, length, pitch(chord, i), velocity});
        }
    }
    return notes;
}

}  // namespace

std::vector<Note> walkingRoots(const std::vector<Chord>& chords, double step, float velocity) {
    // Even steps play the root and odd steps play it an octave higher. Each note lasts 90% of a
    // step, which leaves a gap before the next.
    return stepThrough(chords, step, step * 0.9, velocity,
                       [](const Chord& chord, int i) { return chord.tones[0] * (i % 2 == 0 ? 1.0 : 2.0); });
}

std::vector<Note> arpeggio(const std::vector<Chord>& chords, double step, float velocity) {
    return stepThrough(chords, step, step, velocity, [](const Chord& chord, int i) {
        // i % 3 cycles root, third and fifth. The first three steps are doubled (one octave up)
        // and the next three quadrupled, then the pattern repeats.
        return chord.tones[static_cast<size_t>(i % 3)] * (i % 6 < 3 ? 2.0 : 4.0);
    });
}

std::vector<Note> roll(double frequency, double start, double beats, double step, float from, float to) {
    std::vector<Note> notes;
    const int strokes = static_cast<int>(std::lround(beats / step));
    for (int i = 0; i < strokes; ++i) {
        const float level =
            from + (to - from) * static_cast<float>(i) / static_cast<float>(std::max(strokes - 1, 1));
        notes.push_back({start + i * step, step, frequency, level});
    }
    return notes;
}

Song::Song(double beatsPerMinute, double beats, bool loops, double tail)
    : beatsPerMinute_(beatsPerMinute),
      loops_(loops),
      mix_(static_cast<size_t>((beats * 60.0 / beatsPerMinute + (loops ? 0.0 : tail)) * sampleRate)) {}

void Song::place(const Signal& sound, double beat, float gain) {
    mixInto(mix_, sound, static_cast<size_t>(std::lround(beat * secondsPerBeat() * sampleRate)), gain,
            loops_);
}

void Song::play(const Instrument& instrument, const std::vector<Note>& notes, float gain) {
    // The notes are played side by side on every core, then mixed in their written
    // order, so the sum comes out the same to the bit whatever the number of cores.
    std::vector<Signal> played(notes.size());
    // hardware_concurrency may return 0, so the thread count is clamped to between 1 and 8.
    const size_t workers = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
    {
        std::vector<std::jthread> band;
        for (size_t first = 0; first < workers; ++first) {
            band.emplace_back([&, first] {
                // Worker `first` renders notes first, first + workers, and so on, so no two
                // threads write the same slot of played.
                for (size_t i = first; i < notes.size(); i += workers) {
                    played[i] =
                        instrument(notes[i].frequency, notes[i].length * secondsPerBeat(), notes[i].velocity);
                }
            });
        }
    }
    // The jthreads joined when the block above closed, so every slot is filled before mixing
    // starts.
    for (size_t i = 0; i < notes.size(); ++i) place(played[i], notes[i].beat, gain);
}

void Song::drum(const Instrument& voice, const std::string& pattern, float gain, double from, double to) {
    // Steps fall every quarter beat: a span from 0 to 32 gives 128 steps, and a 16-character
    // pattern repeats every 4 beats.
    const int steps = static_cast<int>(std::lround((to - from) * 4.0));
    for (int i = 0; i < steps; ++i) {
        const char hit = pattern[static_cast<size_t>(i) % pattern.size()];
        if (hit != 'x' && hit != 'o') continue;
        // Every hit is a quarter-beat sound at frequency 0; 'x' plays at full strength and 'o' at
        // 0.45. Any other character is silent.
        place(voice(0.0, secondsPerBeat() / 4.0, hit == 'x' ? 1.0f : 0.45f), from + i / 4.0, gain);
    }
}

Signal Song::finish(double roomSize, float wet) const {
    // The order is reverb, then DC removal, then normalising to 0.85, then the fades: 6 ms at each
    // end of a looping song and 50 ms otherwise.
    Signal out = reverb(mix_, sampleRate, roomSize, wet, loops_);
    removeDc(out, loops_);
    normalise(out, 0.85f);
    fadeEnds(out, loops_ ? 0.006 : 0.05);
    return out;
}
