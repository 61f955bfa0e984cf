#include "script/script_module.h"

// The services a script engine leans on (maths, random numbers, streams, standard input and
// output, lists, files) are ordinary platform code here and Lua needs no process-wide set-up,
// so there is nothing to bring up: every call, the first included, returns at once.
void initScriptEngineModule() {}
