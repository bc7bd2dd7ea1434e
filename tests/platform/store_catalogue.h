// The catalogue the store services' tests sell: four coin packs at $0.99, $1.99, $4.99 and $9.99.
#pragma once

#include "platform/backends/simulated/simulated_purchasing.h"

#include <vector>

namespace test {

inline std::vector<platform::StoreProduct> coin_packs() {
    return {{"gems_1", "5000 Coins", "A pouch of 5000 coins", "$0.99", true},
            {"gems_2", "10000 Coins", "A bag of 10000 coins", "$1.99", true},
            {"gems_3", "50000 Coins", "A chest of 50000 coins", "$4.99", true},
            {"gems_4", "100000 Coins", "A vault of 100000 coins", "$9.99", true}};
}

} // namespace test
