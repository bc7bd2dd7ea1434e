// The settings' products, advert reward and leaderboards, as the sandboxes take them.
#include "main/account_settings.h"

#include "main/service_accounts.h"
#include "scenes/settings.h"
#include "services/play_games_services.h"

namespace yatzy {

platform::SandboxAccounts account_sandboxes(const Settings& settings) {
    platform::SandboxAccounts out;
    out.products = store_products(settings);
    out.ad_reward = advert_reward(settings);
    for (const LeaderboardSetting& board : settings.leaderboards) {
        platform::SandboxLeaderboard& b = out.leaderboards.emplace_back();
        b.id = board.id;
        b.title = board.title;
        // The best player's score packs the level and the experience into one number; a board
        // the settings give that format writes them out.
        if (board.score_format == ScoreFormat::LevelAndExperience) {
            b.score_text = best_player_score_text;
        }
    }
    return out;
}

} // namespace yatzy
