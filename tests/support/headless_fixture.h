// A headless backend per test, with the game's art registered (pictures, models, texts; the
// recording output plays no samples), and helpers to build a scene in code and step virtual time.
#pragma once

#include "platform/backends/headless/headless_backend.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

#include "art/game_art.h"
#include "main/headless_accounts.h"
#include "support/app_data.h"

#include <gtest/gtest.h>

namespace test {

class HeadlessTest : public ::testing::Test {
protected:
    HeadlessTest() { yatzy::art::install(engine()); }

    platform::HeadlessBackend backend_{yatzy::with_accounts(test::app_data().settings)};

    platform::Engine& engine() { return backend_.engine(); }

    // Frames until `seconds` of virtual time have passed since the start of the run.
    void run_until(double seconds) {
        while (engine().time() + 1e-9 < seconds) {
            backend_.frame();
        }
    }
};

} // namespace test
