// The settings' coin packs and advert reward, as the services take them.
#include "main/service_accounts.h"

#include "scenes/settings.h"

namespace yatzy {

std::vector<platform::StoreProduct> store_products(const Settings& settings) {
    std::vector<platform::StoreProduct> out;
    for (const ProductSetting& p : settings.products) {
        out.push_back({.id = p.id,
                       .title = p.title,
                       .description = p.description,
                       .price = p.price,
                       .available = true});
    }
    return out;
}

platform::AdReward advert_reward(const Settings& settings) {
    return {.type = settings.advert_reward.type, .amount = settings.advert_reward.amount};
}

} // namespace yatzy
