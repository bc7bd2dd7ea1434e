// The on-screen sandboxes that stand in for a phone's notification, advert, purchase and game
// services on the desktop and in the browser, built and attached together. Owned by a backend for
// its life, declared before its engine so the services outlive it. Analytics stay with each
// backend (a file on the desktop, the console in the browser).
#pragma once

#include "platform/backends/sandbox/sandbox_advertising.h"
#include "platform/backends/sandbox/sandbox_game_services.h"
#include "platform/backends/sandbox/sandbox_notifications.h"
#include "platform/backends/sandbox/sandbox_purchasing.h"
#include "platform/core/engine.h"
#include "platform/core/event_queue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// What the publisher's accounts hold, for the sandboxes: the products the store sells with their
// localized texts, the reward a rewarded advert pays, and the leaderboards of the game-services
// project with the way each writes its score. The engine has none of its own: empty lists sell
// nothing and show no boards.
struct SandboxAccounts {
    std::vector<StoreProduct> products;
    AdReward ad_reward;
    std::vector<SandboxLeaderboard> leaderboards;
};

struct SandboxServices {
    std::unique_ptr<SandboxNotifications> notifications;
    std::unique_ptr<SandboxAdvertising> ads;
    std::unique_ptr<SandboxPurchasing> purchases;
    std::unique_ptr<SandboxGameServices> games;

    // `records`: the folder the services keep their records in; empty keeps them for the session.
    static SandboxServices create(EventQueue& events, const std::string& records,
                                  std::uint64_t seed, const SandboxAccounts& accounts);

    // Points the engine's facilities at these services.
    void fill(Facilities& facilities) const;

    // Attaches each service to the engine once it exists.
    void attach(Engine& engine) const;
};

} // namespace platform
