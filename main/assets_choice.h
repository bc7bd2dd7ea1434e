// How the headless entry points and the desktop game choose the folder of the app's data files
// (content.json, settings.json): $YATZY_ASSETS_DIR when the user or a test script sets it before
// starting the program, else the checkout's assets/ folder the build names. Read once, at start;
// nothing in the process sets the variable.
#pragma once

#include "scenes/content.h"

#include <cstdlib>
#include <string>

namespace yatzy {

inline std::string assets_dir_from_environment() {
    if (const char* env = std::getenv("YATZY_ASSETS_DIR"); env != nullptr && *env != '\0') {
        return env;
    }
    return built_assets_dir();
}

} // namespace yatzy
