// A long simulation on one runner (one player's matches in a row, as `yatzy-sim --per-player N`
// plays them): the heap in use after a warm-up and after as many matches again, and what the
// analytics record holds, which nobody takes in a simulation. What grows with play shows as
// heap_kb_per_match; a bounded run shows about 0.
#include "platform/backends/scripted/recording_analytics.h"
#include "platform/core/engine.h"

#include "main/sim/match_runner.h"
#include "mid_match.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

double heap_in_use_kb() {
    return static_cast<double>(mallinfo2().uordblks) / 1024.0;
}

// Arg: matches played before the first reading and again before the second.
void BM_LongSimulationHeap(benchmark::State& state) {
    const int matches = static_cast<int>(state.range(0));
    for (auto _ : state) {
        yatzy::sim::RunOptions options;
        options.app = bench::app_data();
        options.seed = 1;
        yatzy::sim::MatchRunner runner(options);
        const auto warm = runner.play(0, matches);
        const double after_warm_up = heap_in_use_kb();
        const auto more = runner.play(matches, matches);
        const double after = heap_in_use_kb();
        if (warm.size() + more.size() != static_cast<std::size_t>(2 * matches)) {
            state.SkipWithError("a match could not be played");
            return;
        }
        const auto* analytics =
            dynamic_cast<const platform::RecordingAnalytics*>(&runner.engine().analytics());
        state.counters["heap_kb_after_warm_up"] = after_warm_up;
        state.counters["heap_kb_after"] = after;
        state.counters["heap_kb_per_match"] = (after - after_warm_up) / matches;
        state.counters["analytics_kept"] =
            analytics != nullptr ? static_cast<double>(analytics->size()) : -1.0;
    }
}

} // namespace

// 200 matches fill the analytics record (4096 events, some 67 matches) well before the first
// reading.
BENCHMARK(BM_LongSimulationHeap)->Arg(200)->Unit(benchmark::kSecond)->Iterations(1);
