// The identifiers of the game-services project's three leaderboards, used wherever a leaderboard
// is named. They belong to the publisher's account, so they come from the settings: the app sets
// them once when it is registered, before any scene is built, and nothing changes them later.
// Plain values; no behaviour.
#pragma once

#include <string>

namespace yatzy {

class GPGSIds {
public:
    static inline std::string leaderboard_best_yatzy_player;
    static inline std::string leaderboard_most_addicted_player;
    static inline std::string leaderboard_total_number_of_yatzy;
};

} // namespace yatzy
