// The answers read off one backward pass of the turn, made at construction.
#include "solver/turn_analysis.h"

#include "solver/keep_choice.h"

#include <algorithm>
#include <cassert>

namespace yatzy::solver {

namespace {

// Turns five dice into the index that the value arrays use. With asserts compiled out, dice that
// form no throw are answered as throw 0, so an array is never indexed by a negative number.
int throw_of(std::span<const int> dice) {
    const int t = DiceSpace::get().throw_index(dice);
    assert(t >= 0 && "the coach needs five dice showing 1 to 6");
    return t < 0 ? 0 : t;
}

// keeps[0] is never filled, so a count of 0 or less reads the row for one roll to come.
std::size_t keep_rolls(int rolls_left) {
    return static_cast<std::size_t>(std::clamp(rolls_left, 1, 3));
}

} // namespace

// The table is read only while next_ is filled; later answers come from next_ and values_.
// evaluate_turn needs next_ complete and values_ allocated, hence its place in the body.
TurnAnalysis::TurnAnalysis(const ValueTable& table, TurnState state)
    : rules_(table.rules())
    , state_(state)
    , next_(successors_of(state, [&](TurnState n) { return table.value(n); }))
    , values_(std::make_unique<TurnValues>()) {
    evaluate_turn(rules_, state_, next_, *values_);
}

double TurnAnalysis::throw_value(std::span<const int> dice, int rolls_left) const {
    const auto r = static_cast<std::size_t>(std::clamp(rolls_left, 0, 2));
    return values_->throws[r][static_cast<std::size_t>(throw_of(dice))];
}

double TurnAnalysis::hold_value(std::span<const int> dice, std::span<const bool> held,
                                int rolls_left) const {
    // Only the count per face matters: holding the 3s of 3 5 3 1 6 gives kept[2] = 2, wherever
    // they lie.
    FaceCounts kept{};
    for (std::size_t i = 0; i < dice.size() && i < held.size(); ++i) {
        if (held[i] && dice[i] >= 1 && dice[i] <= face_count) {
            ++kept[static_cast<std::size_t>(dice[i] - 1)];
        }
    }
    const int k = DiceSpace::get().keep_index(kept);
    return values_->keeps[keep_rolls(rolls_left)][static_cast<std::size_t>(k < 0 ? 0 : k)];
}

int TurnAnalysis::best_keep(int throw_index, int rolls_left) const {
    const auto& keeps = values_->keeps[keep_rolls(rolls_left)];
    const auto value = [&](int k) { return keeps[static_cast<std::size_t>(k)]; };
    // One value serves as both criteria, so holds within `tie` of the best are separated only by
    // how few dice they keep.
    return choose_keep(DiceSpace::get().sub_keeps(throw_index), value, value);
}

// Holding all five dice is among the holds, so `roll` is never below the value of writing now; a
// gap within `tie` means rolling gains nothing.
bool TurnAnalysis::writing_is_best(int throw_index, int rolls_left) const {
    const auto t = static_cast<std::size_t>(throw_index);
    const double roll = values_->throws[static_cast<std::size_t>(std::clamp(rolls_left, 0, 2))][t];
    return rolls_left <= 0 || roll <= values_->throws[0][t] + tie;
}

std::array<bool, 5> hold_of_keep(std::span<const int> dice, int keep) {
    FaceCounts left = DiceSpace::get().keep(keep);
    std::array<bool, 5> held{};
    for (std::size_t i = 0; i < held.size() && i < dice.size(); ++i) {
        if (dice[i] < 1 || dice[i] > face_count) {
            continue;
        }
        // Each held die uses up one of its face's count: two 4s kept from 4 2 4 4 1 hold the first
        // and third dice.
        auto& n = left[static_cast<std::size_t>(dice[i] - 1)];
        if (n > 0) {
            held[i] = true;
            --n;
        }
    }
    return held;
}

std::array<bool, 5> TurnAnalysis::best_hold(std::span<const int> dice, int rolls_left) const {
    return hold_of_keep(dice, best_keep(throw_of(dice), rolls_left));
}

std::optional<double> TurnAnalysis::category_value(std::span<const int> dice, int category) const {
    return solver::category_value(rules_, state_, next_, throw_of(dice), category);
}

int TurnAnalysis::best_category(std::span<const int> dice) const {
    return best_category(throw_of(dice));
}

// Recomputes each category because throws[0] stores the best value but not which category gave it.
// Returns -1 when none can be written.
int TurnAnalysis::best_category(int throw_index) const {
    int best = -1;
    double best_value = 0.0;
    for (int c = 0; c < category_count; ++c) {
        const auto v = solver::category_value(rules_, state_, next_, throw_index, c);
        // A later category must win by more than `tie`, so 20 followed by 20.0000000005 keeps the
        // earlier one.
        if (v && (best < 0 || *v > best_value + tie)) {
            best = c;
            best_value = *v;
        }
    }
    return best;
}

} // namespace yatzy::solver
