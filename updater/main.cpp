#include "platform/program.h"

namespace {

void updaterMain() {}

}  // namespace

int main() { return runProgram(updaterMain); }
