#pragma once

#include "instruments.h"

// The pieces' shared habits of arrangement: how a section's chords are voiced and how
// a drum groove is laid over a stretch of beats.

// The chords of `changes` from beat `start`: held on the strings (octave 3) and the
// roots walked by the bass every `bassStep` beats.
void harmony(Song& song, const char* changes, double start, float strength, double bassStep);

// A drum kit's lines, one sixteenth per character (see Song::drum); empty for a rest.
struct Groove {
    const char* kick;
    const char* snare;
    const char* hat;
    const char* tom = "";
};
void groove(Song& song, const Groove& lines, double from, double to, float strength);

// A tune written as text (see melody) on one instrument from beat `start`.
void tune(Song& song, const Instrument& instrument, const char* notes, double start, float gain);
