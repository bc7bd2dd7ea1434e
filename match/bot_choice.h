// The opponent's two decisions on its current dice: the stop value after a throw and the final
// choice of the category to write. Both rest on one candidate rule and are deterministic; they
// fill the opponent's candidate list and keep nothing else.
#pragma once

#include <array>
#include <span>
#include <vector>

namespace yatzy::bot_choice {

struct Situation {
    std::span<const int> dice;      // the current dice values
    int step = 0;                   // categories the player has written in this match
    std::array<bool, 13> free = {}; // the opponent's categories that are still empty
};

// The candidate values of categories 0..11 in order: -1 where the category is written or held
// back by the early-turn gates.
std::vector<int> candidates(const Situation& s);

// Refills `values` with 13 entries and returns the largest: the stop value.
int stop_value(const Situation& s, bool last_chance, std::vector<int>& values);

struct Choice {
    int index = 0;
    int max_value = 0;
};

// Refills `values` with 13 entries and picks the category and score to write.
Choice final_choice(const Situation& s, std::vector<int>& values);

} // namespace yatzy::bot_choice
