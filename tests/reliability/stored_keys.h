// Every key of the store that the app reads or writes, and the extreme values the tests of bad
// stored values put under each. Theme keys run over more themes than the content sells, since a
// stored index may point past the end.
#pragma once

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
    std::vector<std::vector<std::string>> cases;
    for (const char* key : {"coins",
                            "bet",
                            "user_level",
                            "exp",
                            "isMulti",
                            "positive_winner",
                            "number_of_play",
                            "total_yatzy",
                            "sound",
                            "CardTheme",
                            "BgTheme",
                            "gift",
                            "year",
                            "month",
                            "day",
                            "hour",
                            "minute",
                            "millisecond",
                            "Session",
                            "double_coins",
                            "diamonds",
                            "rate",
                            "play_again",
                            "new_game_starter",
                            "user_first",
                            "SessionCount",
                            "longtime_notif"}) {
        cases.push_back({key});
    }
    for (const char* family : {"bought_card_", "bought_bg_"}) {
        std::vector<std::string> keys;
        for (int n = 0; n < theme_keys_tried; ++n) {
            keys.push_back(family + std::to_string(n));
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
