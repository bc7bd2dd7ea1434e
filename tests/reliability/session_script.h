// A seeded scripted session of several matches as driver commands, for the tests that run the
// driver program through long or interrupted play. Each match: its stake written, the game scene
// played turn by turn through its controls (a roll, sometimes a held die and a second roll, a
// category not used yet, play, the opponent's turn), then the payout, experience, a day later the
// daily gift's six date keys and gift index, and now and then the rating reward. One session holds
// a clear of the whole store, as a reinstall would.
#pragma once

#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace test {

inline std::vector<std::string> scripted_session(std::uint64_t seed, int matches) {
    std::mt19937_64 rng(seed);
    auto pick = [&rng](int lo, int hi) { // lo..hi, both included
        return std::uniform_int_distribution<int>(lo, hi)(rng);
    };
    std::vector<std::string> s;
    auto set = [&s](const std::string& key, long long value) {
        s.push_back("prefs set " + key + " " + std::to_string(value));
    };
    long long coins = 1000;
    int level = 1;
    int exp = 0;
    int gift = 0;
    const int clear_at = pick(0, matches - 1);
    s.push_back("clock set 2026-01-05T09:00:00.000");
    for (int m = 0; m < matches; ++m) {
        if (m == clear_at) {
            s.push_back("prefs clear");
            coins = 1000;
        }
        s.push_back("seed " + std::to_string(pick(1, 1'000'000)));
        const int bet = 100 * pick(1, 10);
        set("bet", bet);
        coins -= bet;
        set("coins", coins);
        s.push_back("start game");
        std::vector<int> order(13);
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), rng);
        for (const int category : order) {
            s.push_back("click GameManager.roll_button");
            s.push_back("advance 1.8");
            if (pick(0, 1) == 1) {
                s.push_back("click GameManager.dice_list[" + std::to_string(pick(0, 4)) + "]");
                s.push_back("click GameManager.roll_button");
                s.push_back("advance 1.8");
            }
            s.push_back("click GameManager.writers[" + std::to_string(category) + "]");
            s.push_back("click GameManager.play_button");
            s.push_back("advance 20");
        }
        s.push_back("state GameManager");
        if (pick(0, 1) == 1) {
            coins += bet * 5 / 2; // won or tied
        }
        set("coins", coins);
        exp += pick(50, 300);
        if (exp > level * level * 100) {
            exp -= level * level * 100;
            ++level;
        }
        set("exp", exp);
        set("user_level", level);
        s.push_back("clock advance 86400");
        for (const auto& [key, value] : {std::pair<const char*, int>{"year", 2026},
                                         {"month", 1},
                                         {"day", 6 + m},
                                         {"hour", 9},
                                         {"minute", pick(0, 59)},
                                         {"millisecond", pick(0, 999)}}) {
            set(key, value);
        }
        gift = gift < 6 ? gift + 1 : 6;
        set("gift", gift);
        if (pick(0, 3) == 0) {
            set("rate", 1);
            coins += 5000;
            set("coins", coins);
        }
    }
    s.push_back("prefs dump");
    s.push_back("quit");
    return s;
}

} // namespace test
