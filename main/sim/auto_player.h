// The simulator's automatic player: a careful human's choices on the player's own dice. It looks
// up to two rolls ahead (the expected value of every way of holding the dice) and writes the
// category that is worth the most now. Pure and deterministic; the match runner owns one per run.
#pragma once

#include <array>

namespace yatzy::sim {

// What the player sees of the match when it decides.
struct Sheet {
    std::array<bool, 13> free = {}; // the player's categories that are still empty
    int upper_sum = 0;              // points written in Ones to Sixes so far
    bool bonus_given = false;       // the upper-section bonus tick shows
    bool yatzy_bonus_open = false;  // Yatzy is written and its extra 100 has not been given yet
};

struct Decision {
    bool roll_again = false;
    std::array<bool, 5> hold = {}; // by die position, when rolling again
    int category = -1;             // the category to write, when not rolling again
};

class AutoPlayer {
public:
    AutoPlayer();

    // `rolls_left` is how many rolls the turn still has (0 after the third).
    Decision decide(const std::array<int, 5>& dice, const Sheet& sheet, int rolls_left) const;

    // How much writing these dice in `category` is worth to the player now: the score, less what
    // the category usually brings later, with the upper bonus and the Yatzy bonus weighed in.
    double worth(const std::array<int, 5>& dice, const Sheet& sheet, int category) const;

    // The best category for these dice among the free ones (the first on ties).
    int best_category(const std::array<int, 5>& dice, const Sheet& sheet) const;

private:
    double worth_of(int multiset, const Sheet& sheet, int category) const;
    double best_worth(int multiset, const Sheet& sheet) const;
};

} // namespace yatzy::sim
