#include "sequencer.h"

#include <cmath>
#include <sstream>
#include <string>

namespace {

// Semitones above C of a note name ("C", "C#", "Db", ...).
int semitone(const std::string& name, size_t& used) {
    static const int letters[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    int value = letters[name[0] - 'A'];
    used = 1;
    if (name.size() > 1 && name[1] == '#') ++value, used = 2;
    if (name.size() > 1 && name[1] == 'b') --value, used = 2;
    return value;
}

double frequencyOf(int semitonesFromC0) { return 16.351597831287414 * std::pow(2.0, semitonesFromC0 / 12.0); }

}  // namespace

std::vector<Note> melody(const std::string& text, float velocity) {
    std::vector<Note> notes;
    std::istringstream tokens(text);
    std::string token;
    double beat = 0.0;
    while (tokens >> token) {
        const size_t slash = token.find('/');
        const double length = std::stod(token.substr(slash + 1));
        if (token[0] != '-') {
            size_t used = 0;
            const int pitch = semitone(token, used);
            const int octave = static_cast<int>(std::stod(token.substr(used, slash - used)));
            notes.push_back({beat, length, frequencyOf(pitch + 12 * octave), velocity});
        }
        beat += length;
    }
    return notes;
}

std::vector<Chord> progression(const std::string& text, int octave) {
    std::vector<Chord> chords;
    std::istringstream tokens(text);
    std::string token;
    double beat = 0.0;
    while (tokens >> token) {
        const size_t slash = token.find('/');
        const double length = std::stod(token.substr(slash + 1));
        size_t used = 0;
        const int root = semitone(token, used) + 12 * octave;
        const bool minor = used < slash && token[used] == 'm';
        chords.push_back(
            {beat, length, {frequencyOf(root), frequencyOf(root + (minor ? 3 : 4)), frequencyOf(root + 7)}});
        beat += length;
    }
    return chords;
}

Song::Song(double beatsPerMinute, int beats)
    : beatsPerMinute_(beatsPerMinute), mix_(static_cast<size_t>(beats * 60.0 / beatsPerMinute * musicRate)) {}

void Song::play(const Instrument& instrument, const std::vector<Note>& notes, float gain) {
    for (const Note& note : notes) {
        const Signal voice = instrument(note.frequency, note.length * secondsPerBeat(), note.velocity);
        mixInto(mix_, voice, static_cast<size_t>(note.beat * secondsPerBeat() * musicRate), gain, true);
    }
}

void Song::drum(const Instrument& voice, const std::string& pattern, float gain) {
    const double step = secondsPerBeat() / 4.0;
    const int steps = static_cast<int>(std::lround(mix_.size() / musicRate / step));
    for (int i = 0; i < steps; ++i) {
        const char hit = pattern[static_cast<size_t>(i) % pattern.size()];
        if (hit != 'x' && hit != 'o') continue;
        const Signal sound = voice(0.0, step, hit == 'x' ? 1.0f : 0.45f);
        mixInto(mix_, sound, static_cast<size_t>(i * step * musicRate), gain, true);
    }
}

Signal Song::finish(double roomSize, float wet) const {
    Signal out = reverb(mix_, musicRate, roomSize, wet, true);
    normalise(out, 0.8f);
    return out;
}
