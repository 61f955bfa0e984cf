/*
 * Helpers that write into a Song. harmony voices a chord progression on strings and a walking
 * bass. groove lays each drum line of a Groove over a beat range. tune plays a text melody on one
 * instrument.
 */
#include "arrangement.h"

#include <string>

void harmony(Song& song, const char* changes, double start, float strength, double bassStep) {
    song.play(strings, chordTones(progression(changes, 3, start), strength), 0.32f);
    song.play(bass, walkingRoots(progression(changes, 2, start), bassStep, strength), 0.55f);
}

void groove(Song& song, const Groove& lines, double from, double to, float strength) {
    struct Part {
        const char* line;
        Signal (*voice)(double, double, float);
        float gain;
    };
    const Part parts[] = {
        {lines.kick, kick, 0.8f},
        {lines.snare, snare, 0.35f},
        {lines.hat, hat, 0.12f},
        {lines.tom, tom, 0.5f},
    };
    for (const Part& part : parts) {
        // Skips empty lines, such as the default tom, so rests add no notes.
        if (std::string(part.line).empty()) continue;
        // Each part's own gain is scaled by the strength, for example kick 0.8 × 0.9 = 0.72.
        song.drum(part.voice, part.line, part.gain * strength, from, to);
    }
}

void tune(Song& song, const Instrument& instrument, const char* notes, double start, float gain) {
    song.play(instrument, melody(notes, start), gain);
}
