// The leaderboards the game-services sandbox's tests keep scores on: three boards with placeholder
// identifiers, written as numbers (the app's own come from its settings file).
#pragma once

#include "platform/backends/sandbox/sandbox_game_services.h"

#include <string>

namespace test {

// The sandbox's options with the three boards, its scores kept in `data_dir`.
inline platform::SandboxGameServicesOptions three_boards(const std::string& data_dir) {
    return {.data_dir = data_dir,
            .leaderboards = {{"sandbox_best_player", "Best player"},
                             {"sandbox_most_matches", "Most matches played"},
                             {"sandbox_most_yatzy", "Most Yatzy marks"}}};
}

} // namespace test
