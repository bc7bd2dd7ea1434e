// What rounding the coach's table to its grid costs its decisions: games of fair dice played by
// the coach of the unrounded table, with the rounded table's choice taken at every decision
// beside it (the holds after the first and second roll, the category after the last). A
// measurement for make_coach_table --compare; nothing in the game runs it.
#pragma once

#include "solver/value_table.h"

#include <cstdint>

namespace yatzy::coach {

struct GridCost {
    long games = 0;
    long holds = 0;         // hold decisions met
    long holds_changed = 0; // where the rounded table holds other dice (another keep)
    long categories = 0;    // category decisions met
    long categories_changed = 0;
    double points_lost = 0.0; // over all games, by the unrounded table's values
    double mean_total = 0.0;  // the games' mean final total (the unrounded coach's play)
};

// `exact` and `rounded` are tables of this game's rules.
GridCost measure_grid_cost(const solver::ValueTable& exact, const solver::ValueTable& rounded,
                           long games, std::uint64_t seed);

} // namespace yatzy::coach
