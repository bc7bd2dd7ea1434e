// What the coach says about the player's decision in the running match, read off the match
// controller and the table: the expected final total, the dice to hold while rolls remain, the
// category to write after the last roll, and every free category's expected final. Shared by the
// coach's marks, the driver's `coach` and the simulator's optimal player. Assumes fair dice.
#pragma once

#include "solver/turn_analysis.h"
#include "solver/value_table.h"

#include <array>
#include <optional>
#include <string>

namespace yatzy {

class GameManager;

struct CoachAdvice {
    enum class Decision { roll, hold, category, none }; // none: not the player's move
    Decision decision = Decision::none;
    double expected = 0.0;      // the total so far (bonuses included) plus the points to come
    int rolls_left = 0;         // after the throw on the table
    std::array<bool, 5> hold{}; // hold or roll: the dice to hold (none before the first roll)
    int category = -1;          // after the last roll: the category to write
    // With dice thrown this turn: each free category's expected final total when written now.
    std::array<std::optional<double>, 13> categories{};
    int best_category = -1; // the best of those, also while rolls remain
};

// The player's sheet as the coach's state.
solver::TurnState player_state(const GameManager& gm);
// The player's five dice values (from the dice themselves; dice_values may hold the opponent's).
std::array<int, 5> player_dice(const GameManager& gm);
// Whether the player has thrown this turn (the roll counter has moved).
bool player_has_thrown(const GameManager& gm);

// Expected points as the coach shows them: to a tenth ("8.6").
std::string tenths(double points);

// `turn` may be passed when already made for player_state(gm); else one is made here.
CoachAdvice advise(const GameManager& gm, const solver::ValueTable& table,
                   const solver::TurnAnalysis* turn = nullptr);

} // namespace yatzy
