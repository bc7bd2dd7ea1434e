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
        out.leaderboards.push_back({.id = board.id, .title = board.title});
    }
    // The best player's score packs the level and the experience into one number; the board
    // writes them out (the first board is the best player's, as the settings list them).
    out.leaderboards.front().score_text = best_player_score_text;
    return out;
}

} // namespace yatzy
