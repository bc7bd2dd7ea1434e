// The thirteen scoring operations, each over all 7776 throws of five dice in turn, and the
// opponent's two decisions (the stop value after a throw, the final choice) on varied dice and
// sheets: the match table's pure arithmetic.
#include "match/bot_choice.h"
#include "match/scoring.h"

#include <array>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

// Every throw of five dice, padded with the sixth entry of 0 as the match keeps them.
const std::vector<std::array<int, 6>>& throws() {
    static const std::vector<std::array<int, 6>> all = [] {
        std::vector<std::array<int, 6>> out;
        for (int i = 0; i < 7776; ++i) {
            std::array<int, 6> d{};
            int x = i;
            for (int k = 0; k < 5; ++k) {
                d[static_cast<std::size_t>(k)] = x % 6 + 1;
                x /= 6;
            }
            out.push_back(d);
        }
        return out;
    }();
    return all;
}

// One operation (the benchmark's argument is the category) on the next throw.
void BM_ScoringOperation(benchmark::State& state) {
    const auto& all = throws();
    const int category = static_cast<int>(state.range(0));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(yatzy::scoring::score_category(all[i], category));
        i = (i + 1) % all.size();
    }
    state.SetLabel(std::to_string(category));
}

// All thirteen, as the previews of a roll ask them.
void BM_ScoringAllThirteen(benchmark::State& state) {
    const auto& all = throws();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(yatzy::scoring::score_all(all[i]));
        i = (i + 1) % all.size();
    }
}

// Sheets of every stage of a match: step s with the first s categories written.
std::array<bool, 13> sheet_at(int step) {
    std::array<bool, 13> free{};
    for (int c = 0; c < 13; ++c) {
        free[static_cast<std::size_t>(c)] = c >= step;
    }
    free[12] = true; // Chance stays free to the end here
    return free;
}

void BM_OpponentStopValue(benchmark::State& state) {
    const auto& all = throws();
    std::vector<int> values;
    std::size_t i = 0;
    int step = 0;
    for (auto _ : state) {
        const yatzy::bot_choice::Situation s{all[i], step, sheet_at(step)};
        benchmark::DoNotOptimize(yatzy::bot_choice::stop_value(s, (i & 3) == 0, values));
        i = (i + 1) % all.size();
        step = (step + 1) % 13;
    }
}

void BM_OpponentFinalChoice(benchmark::State& state) {
    const auto& all = throws();
    std::vector<int> values;
    std::size_t i = 0;
    int step = 0;
    for (auto _ : state) {
        const yatzy::bot_choice::Situation s{all[i], step, sheet_at(step)};
        benchmark::DoNotOptimize(yatzy::bot_choice::final_choice(s, values));
        i = (i + 1) % all.size();
        step = (step + 1) % 13;
    }
}

BENCHMARK(BM_ScoringOperation)->DenseRange(0, 12);
BENCHMARK(BM_ScoringAllThirteen);
BENCHMARK(BM_OpponentStopValue);
BENCHMARK(BM_OpponentFinalChoice);

} // namespace
