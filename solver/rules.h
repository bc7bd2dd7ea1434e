// The rules the coach plays by, and the thirteen formulas on a throw's face counts. `Rules::match`
// are this game's: no joker, the upper bonus of 35 at 63, and one Yatzy bonus of 100 for five alike
// written after the Yatzy category holds a 50 or a 0. `Rules::official` is the classic rule set
// (forced joker, 100 for every further five alike while Yatzy holds 50); only tests use it, to
// check the solver against a published figure.
#pragma once

#include "solver/dice_space.h"

namespace yatzy::solver {

enum class Rules { match, official };

inline constexpr int category_count = 13;
inline constexpr int upper_count = 6;
inline constexpr int yatzy_category = 11;
inline constexpr int upper_target = 63;
inline constexpr int upper_bonus = 35;
inline constexpr int yatzy_bonus = 100;

// The category's score by the sheet's formulas (no joker).
int score_counts(const FaceCounts& counts, int category);
bool is_five_alike(const FaceCounts& counts);

} // namespace yatzy::solver
