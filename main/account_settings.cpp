// The settings' products, advert reward and leaderboards, as the sandboxes take them.
#include "main/account_settings.h"

#include "main/service_accounts.h"
#include "scenes/settings.h"

namespace yatzy {

platform::SandboxAccounts account_sandboxes(const Settings& settings) {
    platform::SandboxAccounts out;
    out.products = store_products(settings);
    out.ad_reward = advert_reward(settings);
    for (const LeaderboardSetting& board : settings.leaderboards) {
        out.leaderboards.push_back({.id = board.id, .title = board.title});
    }
    return out;
}

} // namespace yatzy
