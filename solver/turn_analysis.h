// The coach's answers within one turn, derived from the table in well under a millisecond: what
// the throw on the table is worth, the best dice to hold and what any hold is worth, and what
// writing each category is worth. Values are expected points still to come from this turn's
// start (add the points already on the sheet for an expected final total).
#pragma once

#include "solver/turn_values.h"
#include "solver/value_table.h"

#include <array>
#include <memory>
#include <optional>
#include <span>

namespace yatzy::solver {

// The dice to hold for keep k (DiceSpace) out of these five: the leftmost of each face first.
std::array<bool, 5> hold_of_keep(std::span<const int> dice, int keep);

class TurnAnalysis {
public:
    TurnAnalysis(const ValueTable& table, TurnState state);

    TurnState state() const { return state_; }

    // Before the turn's first roll.
    double start_value() const { return values_->start(); }

    // The five dice (1..6) on the table with `rolls_left` rolls to come (0..2; more counts as 2).
    double throw_value(std::span<const int> dice, int rolls_left) const;
    // Holding these dice (true = held) and rolling the others, with `rolls_left` >= 1.
    double hold_value(std::span<const int> dice, std::span<const bool> held, int rolls_left) const;
    // The best dice to hold (true = held); of equal holds, the one that holds fewer dice.
    std::array<bool, 5> best_hold(std::span<const int> dice, int rolls_left) const;
    // Writing the dice into `category` now; nothing when it cannot be written.
    std::optional<double> category_value(std::span<const int> dice, int category) const;
    // The best category to write these dice into (of equal ones, the first).
    int best_category(std::span<const int> dice) const;

    // The same by the throw's index (DiceSpace), and the best keep's index within the throw.
    int best_category(int throw_index) const;
    int best_keep(int throw_index, int rolls_left) const;
    // Whether writing the throw now is as good as any roll that is left (within `tie`).
    bool writing_is_best(int throw_index, int rolls_left) const;

    const TurnValues& values() const { return *values_; }

private:
    Rules rules_;
    TurnState state_;
    Successors next_;
    std::unique_ptr<TurnValues> values_;
};

} // namespace yatzy::solver
