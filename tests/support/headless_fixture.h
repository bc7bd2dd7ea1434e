// A headless backend per test, with helpers to build a scene in code and step virtual time.
#pragma once

#include "platform/backends/headless/headless_backend.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

#include "main/headless_accounts.h"
#include "support/app_data.h"

#include <gtest/gtest.h>

namespace test {

class HeadlessTest : public ::testing::Test {
protected:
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
