/*
 * Polls the system once per frame and then calls any test script with a running poll count, which
 * setting a script resets to 0.
 */
#include "game/frame_input.h"

#include "platform/display.h"

namespace {

std::function<void(int)> inputScript;
int pollsSinceScript = 0;

}  // namespace

void pollFrameInput() {
    pollSystem();
    if (inputScript) inputScript(++pollsSinceScript);
}

void setFrameInputScript(std::function<void(int poll)> script) {
    inputScript = std::move(script);
    pollsSinceScript = 0;
}
