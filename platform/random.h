#pragma once

#include <cstdint>
#include <vector>

// The program's one random generator. Every draw advances it exactly once, even for
// an empty range, so the same seed replays the same game.

void SeedRnd(uint32_t seed);

// An integer from a to b, both ends included; the bounds may come in either order.
int32_t Rand(int32_t a, int32_t b);

// lo + r * (hi - lo) with r in [0, 1); r may be exactly 0.
float Rnd(float a, float b);

// The next draws use these r values (each in [0, 1)) before the generator resumes;
// lets a test pick the exact draws a piece of game logic sees.
void scriptRandomDraws(std::vector<double> draws);

// Where the generator stands (scripted draws aside): two runs that drew the same
// numbers agree on it, so a replay can check that nothing drew one more or one less.
uint64_t randomState();

// Back to the fixed start-up seed with no scripted draws.
void resetRandom();
