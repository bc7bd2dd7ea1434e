// One turn worked backwards from its end, for one turn-start state: what each throw is worth after
// the last roll (the best category), what each keep is worth before a roll, and what each throw is
// worth with one or two rolls left. Values are the expected points still to come, this turn's
// included. The table builder runs it for every state; the coach runs it for the player's.
//
// Index: successors · the turn's values · one category
#pragma once

#include "solver/dice_space.h"
#include "solver/rules.h"
#include "solver/turn_state.h"

#include <array>
#include <optional>

namespace yatzy::solver {

// --- successors: the expected points to come from the next turn's start, for each category
// written now. Upper categories by how many dice showed their face, with the Yatzy flag after.
struct Successors {
    std::array<std::array<std::array<double, 2>, 6>, upper_count> upper{};   // [c][count][open]
    std::array<std::array<double, 2>, category_count - upper_count> lower{}; // [c - 6][open]
};

// The state after writing `category` with `count` dice of its face (upper) and the Yatzy flag
// `open` after the write.
TurnState next_state(TurnState s, int category, int count, bool open);

// Fills the successors of s from `value_of(TurnState) -> double`.
template <class Lookup>
Successors successors_of(TurnState s, Lookup&& value_of) {
    Successors n;
    for (int c = 0; c < category_count; ++c) {
        if (s.is_filled(c)) {
            continue;
        }
        for (int open = 0; open < 2; ++open) {
            if (c < upper_count) {
                for (int k = 0; k <= die_count; ++k) {
                    n.upper[c][k][open] = value_of(next_state(s, c, k, open != 0));
                }
            } else {
                n.lower[c - upper_count][open] = value_of(next_state(s, c, 0, open != 0));
            }
        }
    }
    return n;
}

// --- the turn's values
struct TurnValues {
    // throws[r][t]: throw t with r rolls left; keeps[r][k]: keep k held with r rolls to come
    // (keeps[0] is unused).
    std::array<std::array<double, throw_count>, 3> throws{};
    std::array<std::array<double, keep_count>, 4> keeps{};

    double start() const { return keeps[3][0]; } // all five dice to roll, three rolls
};

void evaluate_turn(Rules rules, TurnState s, const Successors& next, TurnValues& out);

// The rolls of a turn worked back from `out.throws[0]` (what each throw is worth after the last
// roll, whatever is being counted: points or a chance): every keep with one to three rolls to come
// and every throw with one or two. evaluate_turn ends with it.
void roll_back(TurnValues& out);

// --- one category: the expected points to come when throw t is written into it now, or nothing
// when it is filled (or, under the official rules, the joker forbids it).
std::optional<double> category_value(Rules rules, TurnState s, const Successors& next, int t,
                                     int category);

} // namespace yatzy::solver
