#pragma once

#include "sequencer.h"

// The band the music is played by. Each takes a pitch, a written length in seconds and a
// loudness from 0 to 1, and returns the whole note with its natural ring.

// Sustained voices.
Signal strings(double frequency, double seconds, float velocity);
Signal brass(double frequency, double seconds, float velocity);
Signal flute(double frequency, double seconds, float velocity);
Signal bass(double frequency, double seconds, float velocity);
// Struck voices.
Signal pluck(double frequency, double seconds, float velocity);
Signal bell(double frequency, double seconds, float velocity);
Signal timpani(double frequency, double seconds, float velocity);
// Drums: the pitch is ignored.
Signal kick(double frequency, double seconds, float velocity);
Signal snare(double frequency, double seconds, float velocity);
Signal hat(double frequency, double seconds, float velocity);
Signal tom(double frequency, double seconds, float velocity);
Signal cymbal(double frequency, double seconds, float velocity);
// The sea: a wave of surf that rises and falls over the written length.
Signal surf(double frequency, double seconds, float velocity);
