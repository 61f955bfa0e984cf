/*
 * Initialises the script engine module, then runs the particle updater.
 */
#include "platform/program.h"
#include "script/script_module.h"
#include "updater/particle_updater.h"

namespace {

void updaterMain() {
    initScriptEngineModule();
    runParticleUpdater();
}

}  // namespace

int main() { return runProgram(updaterMain); }
