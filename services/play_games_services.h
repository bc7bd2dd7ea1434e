// The game-services controller: activates the client when it starts, signs the player in on
// request, and when the leaderboards are asked for posts three scores from the stored player data
// and shows the client's leaderboard screen. One lives for the whole run: created with the menu
// scene and kept across scenes; a copy made by a later menu visit removes itself. It keeps no
// sign-in state of its own (that is the client's) and draws nothing.
#pragma once

#include "platform/core/component.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class FieldTable;
}

namespace yatzy {

// The best-player board's score: the level times this, plus the experience within the level.
inline constexpr std::int32_t best_player_level_weight = 1000000;

// The best-player board's score as a player reads it: "Level 3 · 420 experience" for 3000420.
// A score no level of at least 1 makes (below the weight) is shown as the number it is.
std::string best_player_score_text(std::int64_t score);

class PlayGamesServices : public platform::Component {
public:
    static PlayGamesServices* instance;
    // Its fields by name and kind (services/play_games_services_fields.cpp): what tools read and
    // the objects registered.
    static const platform::FieldTable& fields();

    void awake() override;
    void start() override;
    void on_destroy() override;

    // Starts the sign-in unless the player is signed in; its completion is logged.
    void login();
    // Posts the three scores and shows the leaderboards, or logs that nobody is signed in (a
    // sign-in started by this press completes later).
    void ShowLeaderboardsUI();
    void AddScoreToLeaderboard(const std::string& leaderboardId, std::int64_t score);

private:
    // Expires with this controller, so a completion arriving later reaches nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace yatzy
