/*
 * Polls the system, then hands any test script the number of polls since it was set; its script
 * and counter are separate from pollFrameInput's.
 */
#include "game/frontend/front_end_input.h"

#include "platform/display.h"

namespace {

std::function<void(int)> inputScript;
int pollsSinceScript = 0;

}  // namespace

void pollFrontEndInput() {
    pollSystem();
    if (inputScript) inputScript(++pollsSinceScript);
}

void setFrontEndInputScript(std::function<void(int poll)> script) {
    inputScript = std::move(script);
    pollsSinceScript = 0;
}
