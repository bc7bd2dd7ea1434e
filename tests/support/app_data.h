// The checkout's content and settings as the tests hand them to the app: read once per test run.
#pragma once

#include "scenes/content.h"
#include "scenes/scenes.h"

namespace test {

inline const yatzy::AppData& app_data() {
    static const yatzy::AppData app = yatzy::load_app_data(yatzy::built_assets_dir());
    return app;
}

} // namespace test
