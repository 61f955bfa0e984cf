/*
 * Hands programEntry to runProgram and returns its result as the exit status.
 */
#include "game/game_main.h"
#include "platform/program.h"

int main() { return runProgram(programEntry); }
