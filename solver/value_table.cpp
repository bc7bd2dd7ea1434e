// Building the table state by state (a state's successors have more categories filled, so a
// higher mask, and are done first), and rounding it to the grid. Its file form is in
// value_table_file.cpp.
#include "solver/value_table.h"

#include "solver/turn_values.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>

namespace yatzy::solver {

namespace {

// Calls f(state) for every stored state whose sheet is not full, masks in descending order.
template <class F>
void for_each_state_descending(F&& f) {
    // The lowest index with a full mask, since the mask sits above the seven low bits. The
    // countdown tests before it decrements, so index 0 is visited and the unsigned counter never
    // wraps inside the body.
    const std::size_t full_sheets = std::size_t{TurnState::all_filled} << 7;
    for (std::size_t i = full_sheets; i-- > 0;) {
        const TurnState s = state_at(i);
        if (is_stored(s)) {
            f(s);
        }
    }
}

} // namespace

ValueTable ValueTable::build_exact(Rules rules, int min_filled) {
    std::vector<double> full(state_space, 0.0);
    auto turn = std::make_unique<TurnValues>();
    for_each_state_descending([&](TurnState s) {
        if (std::popcount(s.filled) < min_filled) {
            return;
        }
        const Successors next =
            successors_of(s, [&](TurnState n) { return full[state_index(canonical(n))]; });
        evaluate_turn(rules, s, next, *turn);
        full[state_index(s)] = turn->start();
    });
    ValueTable table;
    table.rules_ = rules;
    table.values_.assign(full.begin(), full.end());
    table.new_game_ = full[state_index(TurnState{})];
    return table;
}

ValueTable ValueTable::build(Rules rules, int min_filled) {
    return build_exact(rules, min_filled).rounded();
}

std::uint16_t ValueTable::grid_steps(float value) {
    // Far inside the grid's range: no sheet has 512 points still to come.
    return static_cast<std::uint16_t>(
        std::clamp(std::lround(static_cast<double>(value) * value_scale), 0L, 65535L));
}

ValueTable ValueTable::rounded() const {
    ValueTable table = *this;
    for (float& v : table.values_) {
        v = static_cast<float>(static_cast<double>(grid_steps(v)) / value_scale);
    }
    table.new_game_ = table.values_[state_index(TurnState{})];
    return table;
}

double ValueTable::value(TurnState s) const {
    if (!is_reachable(s)) {
        return 0.0;
    }
    return values_[state_index(canonical(s))];
}

} // namespace yatzy::solver
