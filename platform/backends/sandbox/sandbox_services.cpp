// Builds and attaches the sandbox services the desktop and the browser share.
#include "platform/backends/sandbox/sandbox_services.h"

#include <utility>

namespace platform {

// Builds the services unattached: their log lines and timers wait until attach is called with the
// engine.
SandboxServices SandboxServices::create(EventQueue& events, const std::string& records,
                                        std::uint64_t seed, const SandboxAccounts& accounts) {
    SandboxServices s;
    s.notifications = std::make_unique<SandboxNotifications>(records);
    SandboxAdvertisingOptions ads;
    ads.seed = seed;
    ads.reward = accounts.ad_reward;
    s.ads = std::make_unique<SandboxAdvertising>(events, ads);
    // initialize_seconds is not named here, so it keeps its default of 0.5.
    SandboxPurchasingOptions purchasing{.data_dir = records, .products = accounts.products};
    s.purchases = std::make_unique<SandboxPurchasing>(events, std::move(purchasing));
    SandboxGameServicesOptions games{.data_dir = records, .leaderboards = accounts.leaderboards};
    s.games = std::make_unique<SandboxGameServices>(events, std::move(games));
    return s;
}

// Hands out plain pointers while the unique_ptrs keep ownership, so the facilities must not be
// used after these services are gone. Moving this struct leaves the pointers valid.
void SandboxServices::fill(Facilities& facilities) const {
    facilities.ads = ads.get();
    facilities.purchases = purchases.get();
    facilities.games = games.get();
    facilities.notifications = notifications.get();
}

// Needs the services made by create, as none of the pointers is checked for null.
void SandboxServices::attach(Engine& engine) const {
    notifications->attach(engine);
    ads->attach(engine);
    purchases->attach(engine);
    games->attach(engine);
}

} // namespace platform
