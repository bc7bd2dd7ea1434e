// The rules the coach plays by. The sheet's formulas and numbers are the game's own
// (rules/sheet_rules.h); `Rules::match` are this game's: no joker, the upper bonus of 35 at 63,
// and one Yatzy bonus of 100 for five alike written after the Yatzy category holds a 50 or a 0.
// `Rules::official` is the classic rule set (forced joker, 100 for every further five alike while
// Yatzy holds 50); only tests use it, to check the solver against a published figure.
#pragma once

#include "rules/sheet_rules.h"
#include "solver/dice_space.h"

namespace yatzy::solver {

enum class Rules { match, official };

using rules::category_count;
using rules::upper_count;
inline constexpr int yatzy_category = rules::yatzy;
inline constexpr int upper_target = rules::upper_bonus_from;
using rules::upper_bonus;
using rules::yatzy_bonus;

// The category's score by the sheet's formulas (no joker), and whether a throw is five alike.
using rules::is_five_alike;
using rules::score_counts;

} // namespace yatzy::solver
