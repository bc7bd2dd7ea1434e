// Every key of the store that the app reads or writes, and the extreme values the tests of bad
// stored values put under each. Theme keys run over more themes than the content sells, since a
// stored index may point past the end.
#pragma once

#include "progress/stored_keys.h"
#include "shop/purchaser.h"

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace test {

// Card and background theme keys tried: "bought_card_0" .. "bought_card_<n-1>", and so for
// "bought_bg_".
inline constexpr int theme_keys_tried = 24;

// Each entry is the set of keys one case writes: every key of its own alone, and each theme family
// ("bought_card_0" .. "bought_card_<n-1>", "bought_bg_0" ..) together, since the shop reads a
// family's keys side by side, each for its own theme.
inline std::vector<std::vector<std::string>> stored_key_cases() {
    namespace k = yatzy::keys;
    std::vector<std::vector<std::string>> cases;
    for (const std::string_view key : {k::coins,
                                       k::bet,
                                       k::user_level,
                                       k::exp,
                                       k::diamonds,
                                       k::is_multi,
                                       k::positive_winner,
                                       k::number_of_play,
                                       k::total_yatzy,
                                       k::user_first,
                                       k::sound,
                                       k::card_theme,
                                       k::bg_theme,
                                       k::gift,
                                       k::year,
                                       k::month,
                                       k::day,
                                       k::hour,
                                       k::minute,
                                       k::millisecond,
                                       k::session,
                                       k::double_coins,
                                       k::rate,
                                       k::play_again,
                                       k::new_game_starter,
                                       k::session_count,
                                       k::longtime_notif,
                                       k::coach}) {
        cases.push_back({std::string(key)});
    }
    // The record of a granted purchase: the first transaction the purchase service hands out,
    // the one a walk's coin pack gets.
    cases.push_back({yatzy::granted_transaction_key("txn-1")});
    for (const auto family : {&k::bought_card, &k::bought_bg}) {
        std::vector<std::string> keys;
        for (int n = 0; n < theme_keys_tried; ++n) {
            keys.push_back(family(n));
        }
        cases.push_back(std::move(keys));
    }
    return cases;
}

inline const std::vector<std::int32_t>& extreme_values() {
    static const std::vector<std::int32_t> values = {INT32_MIN, -1, 0, 1, 7, INT32_MAX};
    return values;
}

} // namespace test
