// What the services take from the app's settings when a backend makes them: the coin packs the
// store sells, with their localized texts, and what a rewarded advert pays. Plain conversions,
// used by every entry point (and the tests' backends) before its backend is created.
#pragma once

#include "platform/backends/simulated/simulated_purchasing.h"
#include "platform/services/advertising.h"

#include <vector>

namespace yatzy {

struct Settings;

std::vector<platform::StoreProduct> store_products(const Settings& settings);
platform::AdReward advert_reward(const Settings& settings);

} // namespace yatzy
