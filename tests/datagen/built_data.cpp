#include "built_data.h"

// The string is built on the first call from the build-folder macro, and every later call returns
// that same string.
const std::string& builtDataFolder() {
    static const std::string folder = TALVORIC_BUILD_DIR "/Data";
    return folder;
}
