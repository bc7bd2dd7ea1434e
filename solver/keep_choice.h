// The coach's rule for choosing among holds (and categories) whose values are equal: values
// within `tie` of each other are equal, so float rounding never decides. A hold is chosen by its
// first value; of the holds within `tie` of the best, by the second value when there is one (the
// expected points, where the first is the chance to win); and of those still equal, the one that
// holds fewer dice. Header-only: the rule is a few comparisons.
#pragma once

#include "solver/dice_space.h"

#include <cstdint>
#include <span>

namespace yatzy::solver {

inline constexpr double tie = 1e-9;
// Chances to win are equal within this: they are worked out in 32-bit floats.
inline constexpr double chance_tie = 1e-6;

// `first(k)` and `second(k)` give keep k's values (second may return the same for every keep).
template <class First, class Second>
int choose_keep(std::span<const std::int16_t> keeps, First&& first, Second&& second) {
    const DiceSpace& space = DiceSpace::get();
    double top = 0.0;
    bool any = false;
    for (std::int16_t k : keeps) {
        const double v = first(k);
        top = !any || v > top ? v : top;
        any = true;
    }
    double top_second = 0.0;
    any = false;
    for (std::int16_t k : keeps) {
        if (first(k) >= top - tie) {
            const double v = second(k);
            top_second = !any || v > top_second ? v : top_second;
            any = true;
        }
    }
    int best = -1;
    for (std::int16_t k : keeps) {
        if (first(k) >= top - tie && second(k) >= top_second - tie &&
            (best < 0 || space.keep_size(k) < space.keep_size(best))) {
            best = k;
        }
    }
    return best;
}

} // namespace yatzy::solver
