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

// The hold rule's face: the highest face shown on at least two of the dice, and on how many
// (both 0 when no face repeats). Exactly two are held only half the time (`pair_hold_percent`).
struct HoldFace {
    int face = 0;
    int count = 0;
};

HoldFace hold_face(std::span<const int> dice);

// The numbers of the opponent's turn: a stop value this high ends it at once; below that it stops
// when the value reaches a threshold drawn from threshold_lo..threshold_hi, and in the single
// player game only on the `go_on_percent` draws that do not throw again anyway; a pair is held
// `pair_hold_percent` of the time; while the player leads by more than `catch_up_above` every
// throw is all low (1-3) or all high (3-6) dice.
inline constexpr int stop_at = 15;
inline constexpr int threshold_lo = 4;
inline constexpr int threshold_hi = 14;
inline constexpr int go_on_percent = 50;
inline constexpr int pair_hold_percent = 50;
inline constexpr int catch_up_above = 20;

} // namespace yatzy::bot_choice
