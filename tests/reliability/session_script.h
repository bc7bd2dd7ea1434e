// A seeded scripted session of several matches as driver commands, for the tests that run the
// driver program through long or interrupted play. It goes through the menu by its controls: the
// daily gift when it falls due (a day passes between matches), now and then a card theme bought
// and put in use or a coin pack bought, a stake stepped up, a classic or rival match, the game
// scene played turn by turn (a roll, sometimes a held die and a second roll, a category not used
// yet, play, the opponent's turn), the end panel with its payout, experience and level, the rating
// prompt answered when it shows, a purchase delivered twice as the match ends, and back to the menu
// by the leave or the new-game button. The session opens with a clear of the whole store and holds
// one more in the middle, as a reinstall would. A control that is not on the screen at that moment
// (a prompt that did not open) is just an error answer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace test {

// Five faces that score well in a category (0-5 the faces 1-6, then three and four of a kind, full
// house, small and large straight, Yatzy, chance).
inline std::string best_faces(int category) {
    if (category < 6) {
        const std::string f = std::to_string(category + 1);
        return f + " " + f + " " + f + " " + f + " " + f;
    }
    switch (category) {
    case 8:
        return "3 3 3 6 6";
    case 9:
        return "1 2 3 4 6";
    case 10:
        return "2 3 4 5 6";
    default:
        return "6 6 6 6 6";
    }
}

inline std::vector<std::string> scripted_session(std::uint64_t seed, int matches) {
    std::mt19937_64 rng(seed);
    auto pick = [&rng](int lo, int hi) { // lo..hi, both included
        return std::uniform_int_distribution<int>(lo, hi)(rng);
    };
    std::vector<std::string> s;
    const int clear_at = pick(0, matches - 1);
    // From a fresh store every time, so that each run of the session commits the same states.
    s.push_back("clock set 2026-01-05T09:00:00.000");
    s.push_back("net on");
    s.push_back("prefs clear");
    s.push_back("start");
    bool choosing = false; // the game-type pop-up is open (after the new-game button)
    for (int m = 0; m < matches; ++m) {
        if (m == clear_at) {
            s.push_back("prefs clear");
        }
        s.push_back("seed " + std::to_string(pick(1, 1'000'000)));
        s.push_back("advance 0.5");
        s.push_back("click DailyReward.close_gift");
        if (!choosing) {
            if (m == 0 || pick(0, 2) == 0) {
                const std::string tile =
                    "ThemeController.cards[" + std::to_string(pick(1, 2)) + "]";
                s.push_back("click Menu.open_themes");
                s.push_back("advance 0.6");
                s.push_back("click " + tile + ".buy_card");
                s.push_back("click " + tile + ".set_in_use_card");
                s.push_back("click Menu.close_themes");
                s.push_back("advance 0.6");
            }
            if (pick(0, 2) == 0) {
                // A coin pack bought in the coin store.
                s.push_back("click Menu.open_gold_store");
                s.push_back("advance 0.6");
                s.push_back("click Purchaser.buy_" + std::to_string(pick(1, 4)));
                s.push_back("frames 2");
                s.push_back("click Menu.close_gold_store");
                s.push_back("advance 0.6");
            }
            for (int up = pick(0, 2); up > 0; --up) {
                s.push_back("click Menu.move_up_bet");
            }
            s.push_back(pick(0, 2) == 0 ? "click Menu.open_choosing_multi"
                                        : "click Menu.open_choosing");
            s.push_back("advance 0.6");
        }
        s.push_back("click Menu.play");
        s.push_back("advance 10"); // a rival match's loading wait
        s.push_back("click Menu.close_not_enough");
        std::vector<int> order(13);
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), rng);
        // In a lucky match the last throw of each turn lands on the best faces for its category,
        // so that some matches are won: a payout, and the rating prompt.
        const bool lucky = pick(0, 1) == 0;
        for (const int category : order) {
            s.push_back("click GameManager.roll_button");
            if (pick(0, 1) == 1) {
                s.push_back("advance 1.8");
                s.push_back("click GameManager.dice_list[" + std::to_string(pick(0, 4)) + "]");
                s.push_back("click GameManager.roll_button");
            }
            if (lucky) {
                s.push_back("set_dice player " + best_faces(category));
            }
            s.push_back("advance 1.8");
            s.push_back("click GameManager.writers[" + std::to_string(category) + "]");
            s.push_back("click GameManager.play_button");
            s.push_back("advance 20");
        }
        s.push_back("state GameManager");
        // A purchase the store delivers during the match (granted there), and again after.
        const std::string transaction = "session-" + std::to_string(m);
        s.push_back("iap deliver gems_" + std::to_string(pick(1, 4)) + " " + transaction);
        s.push_back("frames 2");
        s.push_back("iap deliver gems_1 " + transaction);
        s.push_back("frames 2");
        s.push_back(pick(0, 1) == 0 ? "click Rate.rate_yes" : "click Rate.rate_later");
        s.push_back("advance 0.6");
        choosing = pick(0, 2) == 0;
        s.push_back(choosing ? "click PopUps.new_game" : "click PopUps.exit");
        s.push_back("clock advance 86400");
    }
    s.push_back("advance 0.5");
    s.push_back("prefs dump");
    s.push_back("quit");
    return s;
}

} // namespace test
