#include "platform/program.h"

namespace {

void gameMain() {}

}  // namespace

int main() { return runProgram(gameMain); }
