#include "platform/program.h"
#include "script/script_module.h"

namespace {

void gameMain() { initScriptEngineModule(); }

}  // namespace

int main() { return runProgram(gameMain); }
