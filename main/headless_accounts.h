// The headless backend's options with what its services take from the app's settings file: the
// coin packs the scripted store sells and what a scripted rewarded advert pays. For the driver,
// the simulator and the tests, which make their backend before the app is registered.
#pragma once

#include "platform/backends/headless/headless_backend.h"

#include "main/service_accounts.h"
#include "scenes/settings.h"

#include <utility>

namespace yatzy {

// `options` with the accounts of the app's settings (read once by the caller).
inline platform::HeadlessOptions with_accounts(const Settings& settings,
                                               platform::HeadlessOptions options = {}) {
    options.products = store_products(settings);
    options.ad_reward = advert_reward(settings);
    return options;
}

} // namespace yatzy
