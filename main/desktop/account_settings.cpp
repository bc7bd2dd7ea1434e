// The settings' products and leaderboards, as the desktop sandboxes take them.
#include "main/desktop/account_settings.h"

#include "platform/backends/desktop/desktop_backend.h"

#include "scenes/settings.h"

namespace yatzy {

// Rebuilds the options' product and leaderboard lists from the app's settings, in the settings'
// order; whatever the two lists held is dropped, no other option is touched, and empty settings
// leave both lists empty.
void apply_account_settings(const Settings& settings, platform::DesktopOptions& options) {
    options.products.clear();
    for (const ProductSetting& p : settings.products) {
        // Availability is not read from the settings: each product is offered.
        options.products.push_back({.id = p.id,
                                    .title = p.title,
                                    .description = p.description,
                                    .price = p.price,
                                    .available = true});
    }
    options.leaderboards.clear();
    for (const LeaderboardSetting& board : settings.leaderboards) {
        options.leaderboards.push_back({.id = board.id, .title = board.title});
    }
}

} // namespace yatzy
