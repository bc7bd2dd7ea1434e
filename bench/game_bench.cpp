// The app on the headless backend: one frame of the game scene mid-match (the engine's update
// only, at rest and with the dice rolling), one frame of the menu at rest, and a whole match in
// virtual time from the menu's stake to the end panel and back (the simulator's player). Frame
// benchmarks also count the allocations per frame.
#include "platform/anim/tween.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"

#include "alloc_count.h"
#include "main/sim/match_runner.h"
#include "match/dice.h"
#include "match/game_manager.h"
#include "mid_match.h"
#include "scenes/scenes.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

// The game scene after six rounds of both sides, the player's dice at rest.
class HeadlessMidMatch {
public:
    HeadlessMidMatch() {
        platform::HeadlessOptions h;
        h.seed = 7;
        backend_ = std::make_unique<platform::HeadlessBackend>(std::move(h));
        yatzy::register_app(engine(), *bench::app_data());
        engine().load_scene_now("game");
        backend_->frame();
        for (int round = 0; round < 6; ++round) {
            bench::play_round(*backend_, round);
        }
        backend_->advance(3.0);
    }

    platform::Engine& engine() { return backend_->engine(); }

    platform::HeadlessBackend& backend() { return *backend_; }

private:
    std::unique_ptr<platform::HeadlessBackend> backend_;
};

void BM_GameFrameUpdateAtRest(benchmark::State& state) {
    HeadlessMidMatch m;
    const std::uint64_t before = bench::allocations();
    for (auto _ : state) {
        m.backend().frame();
    }
    bench::count_allocations(state, before);
    state.counters["components"] = static_cast<double>(m.engine().component_count());
}

void BM_GameFrameUpdateDiceRolling(benchmark::State& state) {
    HeadlessMidMatch m;
    int frames = 0;
    bench::throw_player_dice();
    m.backend().frame();
    std::uint64_t before = bench::allocations();
    for (auto _ : state) {
        if (++frames % 105 == 0) {
            // A throw starts its tweens: not the steady state, neither timed nor counted.
            state.PauseTiming();
            const std::uint64_t at = bench::allocations();
            bench::throw_player_dice();
            before += bench::allocations() - at;
            state.ResumeTiming();
        }
        m.backend().frame();
    }
    state.counters["tweens"] = static_cast<double>(m.engine().tweens().active_count());
    bench::count_allocations(state, before);
}

void BM_MenuFrameUpdateAtRest(benchmark::State& state) {
    platform::HeadlessBackend backend;
    yatzy::register_app(backend.engine(), *bench::app_data());
    backend.engine().load_scene_now("menu");
    backend.advance(3.0);
    const std::uint64_t before = bench::allocations();
    for (auto _ : state) {
        backend.frame();
    }
    bench::count_allocations(state, before);
}

// A whole match per iteration, on a fresh install: the menu, the match with the automatic
// player, the end panel and back. Frames and virtual seconds per match are counters.
void BM_WholeMatchVirtualTime(benchmark::State& state) {
    int index = 0;
    double frames = 0;
    double seconds = 0;
    for (auto _ : state) {
        yatzy::sim::RunOptions options;
        options.app = bench::app_data();
        options.seed = 1;
        yatzy::sim::MatchRunner runner(options);
        const auto records = runner.play(index++, 1);
        if (records.empty() || !records[0].error.empty()) {
            state.SkipWithError(records.empty() ? "no match" : records[0].error.c_str());
            return;
        }
        frames += static_cast<double>(records[0].frames);
        seconds += records[0].seconds;
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["virtual_s"] = benchmark::Counter(seconds, benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_GameFrameUpdateAtRest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrameUpdateDiceRolling)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuFrameUpdateAtRest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeMatchVirtualTime)->Unit(benchmark::kMillisecond);

} // namespace
