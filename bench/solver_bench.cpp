// The coach's solver: the whole table of this game's rules, worked out on one core, and one
// decision of the coach from the table (a turn's backward pass, the best hold, the thirteen
// categories' values); the chance to win over the last three turns, solved from the positions of
// real matches, and one decision read off a finished solve.
#include "match/bot_odds.h"
#include "solver/endgame_solver.h"
#include "solver/turn_analysis.h"
#include "solver/value_table.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <bit>
#include <chrono>
#include <random>
#include <vector>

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

// Positions `free` turns from the end: each side's free categories drawn at random (a sheet's
// last ones are any), an upper sum the written ones can make, a lead of -60..60.
struct EndgameStart {
    TurnState player;
    OpponentSheet opponent;
    int lead = 0;
};

std::vector<EndgameStart> endgame_starts(int count, int free) {
    std::mt19937 random(2024);
    auto draw_free = [&] {
        std::uint16_t filled = TurnState::all_filled;
        while (13 - std::popcount(static_cast<unsigned>(filled)) < free) {
            filled = static_cast<std::uint16_t>(filled & ~(1u << (random() % 13)));
        }
        return filled;
    };
    std::vector<EndgameStart> out;
    while (static_cast<int>(out.size()) < count) {
        EndgameStart s;
        s.player = TurnState{draw_free(), static_cast<std::uint8_t>(random() % 64), false};
        s.player.yatzy_open = s.player.is_filled(11) && random() % 3 == 0;
        s.opponent = OpponentSheet{draw_free(), static_cast<std::uint8_t>(random() % 64)};
        s.lead = static_cast<int>(random() % 121) - 60;
        if (is_reachable(s.player) &&
            is_reachable(TurnState{s.opponent.filled, s.opponent.upper})) {
            out.push_back(s);
        }
    }
    return out;
}

// Each iteration solves one of 40 starts from nothing (its nodes, the opponent's odds): the time
// a match's solve takes three (argument 3) or four turns from its end. Counters: the median and
// the worst over the starts, and the most memory a solve held.
void BM_EndgameSolve(benchmark::State& state) {
    const int free = static_cast<int>(state.range(0));
    const std::vector<EndgameStart> starts = endgame_starts(40, free);
    const Opponent opponent = yatzy::bot_odds::opponent(false);
    std::vector<double> ms;
    std::size_t most_bytes = 0;
    std::size_t most_nodes = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        const EndgameStart& s = starts[i++ % starts.size()];
        const auto begin = std::chrono::steady_clock::now();
        EndgameSolver solver(opponent, free);
        solver.add_root(s.player, s.opponent, false);
        solver.run();
        benchmark::DoNotOptimize(solver.chance(s.player, s.opponent, false, s.lead));
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
                .count());
        most_bytes = std::max(most_bytes, solver.memory_bytes());
        most_nodes = std::max(most_nodes, solver.node_count());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.back();
    state.counters["peak_MB"] = static_cast<double>(most_bytes) / (1024.0 * 1024.0);
    state.counters["most_nodes"] = static_cast<double>(most_nodes);
}

BENCHMARK(BM_EndgameSolve)->Arg(3)->Arg(4)->Iterations(40)->Unit(benchmark::kMillisecond);

// The heaviest start we know: both sides with Threes to Sixes left and the upper bonus still to
// win, the player's Yatzy bonus still open (every count of every face a sheet of its own).
void BM_EndgameSolveUpperSections(benchmark::State& state) {
    const Opponent opponent = yatzy::bot_odds::opponent(false);
    const int window = static_cast<int>(state.range(0));
    const auto left =
        static_cast<std::uint16_t>(TurnState::all_filled & (window == 4 ? ~0b111100u : ~0b111000u));
    const TurnState player{left, 10, true};
    const OpponentSheet them{left, 8};
    std::size_t bytes = 0;
    std::size_t nodes = 0;
    for (auto _ : state) {
        EndgameSolver solver(opponent, window);
        solver.add_root(player, them, false);
        solver.run();
        benchmark::DoNotOptimize(solver.chance(player, them, false, 0));
        bytes = solver.memory_bytes();
        nodes = solver.node_count();
    }
    state.counters["MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["nodes"] = static_cast<double>(nodes);
}

BENCHMARK(BM_EndgameSolveUpperSections)
    ->Arg(3)
    ->Arg(4)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

// One decision once the solve is done: the chances of every hold and category of the turn at
// the match's lead (the same backward pass as the points', over chances).
void BM_WinDecision(benchmark::State& state) {
    const EndgameStart s = endgame_starts(1, 4).front();
    EndgameSolver solver(yatzy::bot_odds::opponent(false));
    solver.add_root(s.player, s.opponent, false);
    solver.run();
    auto chances = std::make_unique<TurnChances>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(solver.turn_chances(s.player, s.opponent, s.lead, *chances));
    }
}

BENCHMARK(BM_WinDecision)->Unit(benchmark::kMicrosecond);

} // namespace
