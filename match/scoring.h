// The thirteen scoring operations of the score sheet, on a list of dice values: the sheet's
// rules (rules/sheet_rules.h) applied to the dice the list holds. Entries of 0 add nothing and
// match no face, so a list of five dice padded with zeros scores exactly like the five dice. The
// match controller, the sheet cells, the opponent and the driver all score through these; nothing
// here keeps state.
#pragma once

#include "rules/sheet_rules.h"

#include <array>
#include <span>

namespace yatzy::scoring {

inline constexpr int category_count = rules::category_count;

// Category indexes in sheet order.
using Category = rules::Category;
using enum rules::Category;

int get_one_values(std::span<const int> dice, int value); // sum of the entries equal to value
int get_x_kat(std::span<const int> dice, int k);          // sum of all when k show one face
int get_fullhouse(std::span<const int> dice);             // 25 or 0
int get_small(std::span<const int> dice);                 // 30 or 0
int get_large(std::span<const int> dice);                 // 40 or 0
int yahtzee(std::span<const int> dice);                   // 50 or 0
int get_all_sum(std::span<const int> dice);               // sum of all entries

// The score of one category (0..12); an index outside the sheet scores 0.
int score_category(std::span<const int> dice, int category);
// All thirteen, in category order.
std::array<int, category_count> score_all(std::span<const int> dice);

} // namespace yatzy::scoring
