// The coach's solver: the whole table of this game's rules, worked out on one core, and one
// decision of the coach from the table (a turn's backward pass, the best hold, the thirteen
// categories' values).
#include "solver/turn_analysis.h"
#include "solver/value_table.h"

#include <array>
#include <benchmark/benchmark.h>

namespace {

using namespace yatzy::solver;

void BM_SolverWholeTable(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(ValueTable::build(Rules::match).new_game_value());
    }
}

BENCHMARK(BM_SolverWholeTable)->Unit(benchmark::kSecond)->Iterations(1);

void BM_CoachDecision(benchmark::State& state) {
    static const ValueTable table = ValueTable::build(Rules::match);
    // Mid-match: Twos, Fives, Full house and Chance written, the upper sum at 16.
    const TurnState sheet{static_cast<std::uint16_t>(1u << 1 | 1u << 4 | 1u << 8 | 1u << 12), 16,
                          false};
    const std::array<int, 5> dice{3, 3, 5, 6, 3};
    for (auto _ : state) {
        const TurnAnalysis turn(table, sheet);
        benchmark::DoNotOptimize(turn.best_hold(dice, 1));
        for (int c = 0; c < category_count; ++c) {
            benchmark::DoNotOptimize(turn.category_value(dice, c));
        }
    }
}

BENCHMARK(BM_CoachDecision)->Unit(benchmark::kMicrosecond);

} // namespace
