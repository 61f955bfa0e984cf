#include "music.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "ogg_file.h"
#include "sequencer.h"

namespace {

using Kind = Filter::Kind;

// A note's loudness over time: attack, a fall toward the sustain level, and a release
// after the written length.
double envelope(double t, double length, double attack, double decay, double sustain, double release) {
    if (t < attack) return t / attack;
    const double held = sustain + (1.0 - sustain) * std::exp(-(t - attack) / decay);
    if (t < length) return held;
    return held * std::exp(-(t - length) / release);
}

Signal voice(double seconds, const std::function<double(double t)>& sample) {
    return render(seconds, musicRate, sample);
}

Signal lowPassed(Signal signal, double frequency) {
    Filter filter;
    filter.set(Kind::LowPass, frequency, 0.7, musicRate);
    for (float& s : signal) s = filter.process(s);
    return signal;
}

// Warm chords: three detuned saws, softened.
Signal pad(double frequency, double seconds, float velocity) {
    Signal out = voice(seconds + 0.6, [=](double t) {
        const double p = frequency * t;
        const double wave = sawWave(p) + sawWave(p * 1.004) + sawWave(p * 0.996);
        return wave / 3.0 * envelope(t, seconds, 0.18, 0.5, 0.8, 0.25) * velocity;
    });
    return lowPassed(lowPassed(out, 1400.0), 2200.0);
}

Signal bass(double frequency, double seconds, float velocity) {
    Signal out = voice(seconds + 0.15, [=](double t) {
        const double p = frequency * t;
        return (0.6 * sawWave(p) + 0.4 * squareWave(p)) * envelope(t, seconds * 0.9, 0.005, 0.15, 0.6, 0.05) *
               velocity;
    });
    return lowPassed(out, 700.0);
}

// The tune: a pulse with a little vibrato once the note has settled.
Signal lead(double frequency, double seconds, float velocity) {
    Signal out = voice(seconds + 0.3, [=](double t) {
        const double vibrato = 1.0 + 0.006 * std::sin(2.0 * 3.14159265358979 * 5.5 * t) * rise(t, 0.15, 0.2);
        const double p = frequency * vibrato * t;
        return (0.55 * squareWave(p, 0.3) + 0.45 * triangleWave(p)) *
               envelope(t, seconds * 0.95, 0.01, 0.3, 0.75, 0.12) * velocity;
    });
    return lowPassed(out, 3200.0);
}

// A brassy tune: saws whose brightness swells in with the note.
Signal brass(double frequency, double seconds, float velocity) {
    Filter filter;
    Signal out = voice(seconds + 0.25, [=](double t) {
        const double p = frequency * t;
        return (sawWave(p) + 0.5 * sawWave(p * 1.003)) * envelope(t, seconds * 0.95, 0.04, 0.4, 0.8, 0.1) *
               velocity;
    });
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i / musicRate;
        filter.set(Kind::LowPass, 600.0 + 2600.0 * rise(t, 0.0, 0.08) * std::exp(-t / 0.8), 1.2, musicRate);
        out[i] = filter.process(out[i]);
    }
    return out;
}

Signal pluck(double frequency, double seconds, float velocity) {
    return voice(std::min(seconds, 0.4) + 0.5, [=](double t) {
        return triangleWave(frequency * t) * envelope(t, 0.0, 0.003, 0.2, 0.0, 0.2) * velocity;
    });
}

Signal kick(double, double, float velocity) {
    auto phase = std::make_shared<double>(0.0);
    return voice(0.3, [=](double t) {
        *phase += (45.0 + 90.0 * std::exp(-t / 0.04)) / musicRate;
        return sineWave(*phase) * fall(t, 0.12) * velocity;
    });
}

// Snares and hats from one noise source of their own, so the same hit always sounds alike.
Signal snare(double, double, float velocity) {
    Prng random(0x5AA5E);
    Filter band;
    band.set(Kind::BandPass, 1800.0, 0.6, musicRate);
    return voice(0.25, [&](double t) {
        const double rattle = band.process(static_cast<float>(random.signedUnit())) * 2.0 * fall(t, 0.07);
        return (rattle + 0.5 * sineWave(190.0 * t) * fall(t, 0.04)) * velocity;
    });
}

Signal hat(double, double, float velocity) {
    Prng random(0x4A7);
    Filter high;
    high.set(Kind::HighPass, 7000.0, 0.7, musicRate);
    return voice(0.08, [&](double t) {
        return high.process(static_cast<float>(random.signedUnit())) * fall(t, 0.018) * velocity;
    });
}

Signal tom(double, double, float velocity) {
    auto phase = std::make_shared<double>(0.0);
    return voice(0.5, [=](double t) {
        *phase += (80.0 + 40.0 * std::exp(-t / 0.1)) / musicRate;
        return sineWave(*phase) * fall(t, 0.22) * velocity;
    });
}

std::vector<Note> chordTones(const std::vector<Chord>& chords, float velocity) {
    std::vector<Note> notes;
    for (const Chord& chord : chords) {
        for (double tone : chord.tones) notes.push_back({chord.beat, chord.length, tone, velocity});
    }
    return notes;
}

// The chord roots, an octave apart on alternate steps of `step` beats.
std::vector<Note> walkingRoots(const std::vector<Chord>& chords, double step, float velocity) {
    std::vector<Note> notes;
    for (const Chord& chord : chords) {
        int i = 0;
        for (double beat = 0.0; beat < chord.length - 1e-9; beat += step, ++i) {
            notes.push_back(
                {chord.beat + beat, step * 0.9, chord.tones[0] * (i % 2 == 0 ? 1.0 : 2.0), velocity});
        }
    }
    return notes;
}

// Rising chord tones, one per `step` beats, an octave above the chords.
std::vector<Note> arpeggio(const std::vector<Chord>& chords, double step, float velocity) {
    std::vector<Note> notes;
    for (const Chord& chord : chords) {
        int i = 0;
        for (double beat = 0.0; beat < chord.length - 1e-9; beat += step, ++i) {
            const double octave = i % 6 < 3 ? 2.0 : 4.0;
            notes.push_back({chord.beat + beat, step, chord.tones[i % 3] * octave, velocity});
        }
    }
    return notes;
}

Signal dutyCalls() {
    Song song(120.0, 32);
    const auto chords = progression("Dm/4 Bb/4 F/4 C/4 Dm/4 Bb/4 C/4 A/4", 3);
    song.play(pad, chordTones(chords, 0.5f), 0.5f);
    song.play(bass, walkingRoots(progression("Dm/4 Bb/4 F/4 C/4 Dm/4 Bb/4 C/4 A/4", 2), 0.5, 0.9f), 0.5f);
    song.play(brass,
              melody("D5/1.5 A4/.5 D5/1 F5/1 F5/1.5 E5/.5 D5/1 Bb4/1 C5/1.5 A4/.5 C5/1 F5/1 E5/2 G5/1 E5/1 "
                     "D5/1.5 A4/.5 D5/1 F5/1 G5/1.5 F5/.5 D5/1 Bb4/1 C5/1 E5/1 G5/1 E5/1 C#5/2 E5/1 A4/1"),
              0.55f);
    song.drum(kick, "x.......x.......", 0.7f);
    song.drum(snare, "....x..o....x.oo", 0.35f);
    song.drum(hat, "x.x.x.x.x.x.x.x.", 0.12f);
    return song.finish(1.3, 0.3f);
}

Signal openWater() {
    Song song(96.0, 24);
    const char* changes = "Am/4 F/4 C/4 G/4 Dm/4 E/4";
    song.play(pad, chordTones(progression(changes, 3), 0.45f), 0.45f);
    song.play(pluck, arpeggio(progression(changes, 3), 0.5, 0.6f), 0.3f);
    song.play(bass, walkingRoots(progression(changes, 2), 2.0, 0.7f), 0.4f);
    song.play(
        lead,
        melody("E5/2 C5/1 A4/1 A4/2 C5/1 F5/1 E5/3 D5/1 D5/2 B4/1 G4/1 F5/2 E5/1 D5/1 E5/2 G#4/2", 0.8f),
        0.35f);
    song.drum(kick, "x...............", 0.5f);
    song.drum(hat, "..x...x...x...xo", 0.08f);
    return song.finish(1.6, 0.4f);
}

Signal battleStations() {
    Song song(140.0, 32);
    const char* changes = "Em/4 C/4 D/4 B/4 Em/4 C/4 Am/4 B/4";
    song.play(pad, chordTones(progression(changes, 3), 0.4f), 0.35f);
    song.play(bass, walkingRoots(progression(changes, 2), 0.5, 1.0f), 0.55f);
    song.play(lead,
              melody("E5/.5 E5/.5 G5/.5 E5/.5 B5/1 A5/.5 G5/.5 E5/.5 E5/.5 G5/.5 E5/.5 C6/1 B5/.5 G5/.5 "
                     "F#5/.5 F#5/.5 A5/.5 F#5/.5 D6/1 C6/.5 A5/.5 B5/2 D#5/1 F#5/1 "
                     "E5/.5 E5/.5 G5/.5 E5/.5 B5/1 A5/.5 G5/.5 E5/.5 E5/.5 G5/.5 E5/.5 C6/1 B5/.5 G5/.5 "
                     "A5/.5 A5/.5 C6/.5 A5/.5 E6/1 D6/.5 C6/.5 B5/1.5 A5/.5 G5/1 F#5/1"),
              0.4f);
    song.drum(kick, "x.....x.x...x...", 0.8f);
    song.drum(snare, "....x.......x...", 0.45f);
    song.drum(hat, "xoxoxoxoxoxoxoxo", 0.1f);
    return song.finish(1.0, 0.22f);
}

Signal lastStand() {
    Song song(120.0, 32);
    const char* changes = "Cm/4 Ab/4 Eb/4 Bb/4 Cm/4 Ab/4 Fm/4 G/4";
    song.play(pad, chordTones(progression(changes, 3), 0.55f), 0.5f);
    song.play(bass, walkingRoots(progression(changes, 2), 1.0, 0.9f), 0.5f);
    song.play(brass,
              melody("G5/2 Eb5/1 C5/1 C5/2 Eb5/1 Ab5/1 G5/3 Bb5/1 F5/2 D5/2 "
                     "G5/2 Eb5/1 G5/1 Ab5/2 C6/1 Ab5/1 F5/2 Ab5/1 C6/1 B5/2 D6/1 B5/1"),
              0.5f);
    song.drum(kick, "x.......x.x.....", 0.8f);
    song.drum(tom, "........x.....o.", 0.6f);
    song.drum(snare, "............x...", 0.35f);
    song.drum(hat, "x...x...x...x...", 0.1f);
    return song.finish(1.8, 0.35f);
}

}  // namespace

void makeMusic(const std::string& folder) {
    const std::pair<const char*, Signal (*)()> tracks[] = {
        {"Duty Calls", dutyCalls},
        {"Open Water", openWater},
        {"Battle Stations", battleStations},
        {"Last Stand", lastStand},
    };
    for (const auto& [name, make] : tracks) {
        writeOgg(folder + "/" + name + ".ogg", make(), static_cast<int>(musicRate), 0.3f);
    }
}
