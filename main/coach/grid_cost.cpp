// Each game follows the unrounded coach, so every decision counted is one that optimal play
// meets; a changed decision costs what the unrounded table says the rounded choice gives away.
#include "main/coach/grid_cost.h"

#include "solver/turn_analysis.h"

#include <array>
#include <random>

namespace yatzy::coach {

namespace {

// The state after writing `dice` into `category` under this game's rules: Yatzy written (50 or
// 0) opens the bonus, five alike written elsewhere while it is open pays it and closes it.
solver::TurnState after_write(solver::TurnState s, const std::array<int, 5>& dice, int category) {
    std::array<int, 6> count{};
    for (const int d : dice) {
        ++count[static_cast<std::size_t>(d - 1)];
    }
    const bool five =
        dice[0] == dice[1] && dice[1] == dice[2] && dice[2] == dice[3] && dice[3] == dice[4];
    bool open = s.yatzy_open;
    if (category == solver::yatzy_category) {
        open = true;
    } else if (five) {
        open = false;
    }
    const int k = category < solver::upper_count ? count[static_cast<std::size_t>(category)] : 0;
    return solver::next_state(s, category, k, open);
}

} // namespace

GridCost measure_grid_cost(const solver::ValueTable& exact, const solver::ValueTable& rounded,
                           long games, std::uint64_t seed) {
    GridCost cost;
    cost.games = games;
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int> die(1, 6);
    double totals = 0.0;
    for (long g = 0; g < games; ++g) {
        solver::TurnState s{};
        for (int turn = 0; turn < solver::category_count; ++turn) {
            const solver::TurnAnalysis best(exact, s);
            const solver::TurnAnalysis grid(rounded, s);
            std::array<int, 5> dice{};
            for (int& d : dice) {
                d = die(random);
            }
            for (int rolls_left = 2; rolls_left >= 1; --rolls_left) {
                const auto held = best.best_hold(dice, rolls_left);
                const auto other = grid.best_hold(dice, rolls_left);
                ++cost.holds;
                // Two holds of the same faces are one keep: compare what they are worth.
                const double lost = best.hold_value(dice, held, rolls_left) -
                                    best.hold_value(dice, other, rolls_left);
                if (lost != 0.0) {
                    ++cost.holds_changed;
                    cost.points_lost += lost;
                }
                for (std::size_t i = 0; i < dice.size(); ++i) {
                    if (!held[i]) {
                        dice[i] = die(random);
                    }
                }
            }
            const int category = best.best_category(dice);
            const int other = grid.best_category(dice);
            ++cost.categories;
            const double written = *best.category_value(dice, category);
            if (other != category) {
                ++cost.categories_changed;
                cost.points_lost += written - *best.category_value(dice, other);
            }
            const solver::TurnState next = after_write(s, dice, category);
            // The write's own points: its value less what is still to come after it.
            totals += written - exact.value(next);
            s = next;
        }
    }
    cost.mean_total = games > 0 ? totals / static_cast<double>(games) : 0.0;
    return cost;
}

} // namespace yatzy::coach
