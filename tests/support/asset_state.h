#pragma once

#include "assets/pfx_info.h"
#include "support/platform_state.h"

// The platform's program-wide state and the particle-effect list, which does not exist
// until the first effect is read, brought back to how the program starts when made and
// again when gone (see PlatformState). For the programs that link the assets but not
// the game; a program that links the game uses ProgramState.
class AssetState : public PlatformState {
public:
    AssetState() { reset(); }
    ~AssetState() { reset(); }

    static void reset() {
        pfxInfos.reset();
        PlatformState::reset();
    }
};
