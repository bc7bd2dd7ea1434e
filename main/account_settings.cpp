// The settings' products and leaderboards, as the sandboxes take them.
#include "main/account_settings.h"

#include "scenes/settings.h"

namespace yatzy {

platform::SandboxAccounts account_sandboxes(const Settings& settings) {
    platform::SandboxAccounts out;
    for (const ProductSetting& p : settings.products) {
        out.products.push_back({.id = p.id,
                                .title = p.title,
                                .description = p.description,
                                .price = p.price,
                                .available = true});
    }
    for (const LeaderboardSetting& board : settings.leaderboards) {
        out.leaderboards.push_back({.id = board.id, .title = board.title});
    }
    return out;
}

} // namespace yatzy
