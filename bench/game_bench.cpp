// The app on the headless backend: one frame of the game scene mid-match (the engine's update
// only, at rest and with the dice rolling), one frame of the menu at rest, and a whole match in
// virtual time from the menu's stake to the end panel and back (the simulator's player). Frame
// benchmarks also count the allocations per frame.
#include "platform/backends/headless/headless_backend.h"
#include "platform/button.h"
#include "platform/scene_object.h"

#include "alloc_count.h"
#include "main/sim/match_runner.h"
#include "match/dice.h"
#include "match/game_manager.h"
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
        yatzy::register_app(engine());
        engine().load_scene_now("game");
        backend_->frame();
        for (int round = 0; round < 6; ++round) {
            play_round(round);
        }
        backend_->advance(3.0);
    }

    platform::Engine& engine() { return backend_->engine(); }

    platform::HeadlessBackend& backend() { return *backend_; }

    void throw_dice() {
        for (yatzy::Dice* d : yatzy::GameManager::instance->dice_list) {
            d->roll_the_dice(-1);
        }
    }

private:
    void click(const std::string& name) {
        if (platform::SceneObject* o = engine().registry().find(name)) {
            backend_->click(*o);
        }
    }

    void play_round(int round) {
        click("GameManager.roll_button");
        backend_->advance(2.0);
        click("GameManager.writers[" + std::to_string(round) + "]");
        backend_->advance(0.2);
        click("GameManager.play_button");
        for (int i = 0; i < 60 * 40; ++i) {
            backend_->frame();
            const auto* gm = yatzy::GameManager::instance;
            const auto* roll = gm != nullptr ? gm->roll_button : nullptr;
            if (gm != nullptr && gm->turn == yatzy::GameManager::Turn::Player && roll &&
                roll->get_component<platform::Button>()->interactable) {
                break;
            }
        }
    }

    std::unique_ptr<platform::HeadlessBackend> backend_;
};

void count_allocations(benchmark::State& state, std::uint64_t before) {
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(bench::allocations() - before), benchmark::Counter::kAvgIterations);
}

void BM_GameFrameUpdateAtRest(benchmark::State& state) {
    HeadlessMidMatch m;
    const std::uint64_t before = bench::allocations();
    for (auto _ : state) {
        m.backend().frame();
    }
    count_allocations(state, before);
    state.counters["components"] = static_cast<double>(m.engine().component_count());
}

void BM_GameFrameUpdateDiceRolling(benchmark::State& state) {
    HeadlessMidMatch m;
    int frames = 0;
    m.throw_dice();
    m.backend().frame();
    std::uint64_t before = bench::allocations();
    for (auto _ : state) {
        if (++frames % 105 == 0) {
            // A throw starts its tweens: not the steady state, neither timed nor counted.
            state.PauseTiming();
            const std::uint64_t at = bench::allocations();
            m.throw_dice();
            before += bench::allocations() - at;
            state.ResumeTiming();
        }
        m.backend().frame();
    }
    state.counters["tweens"] = static_cast<double>(m.engine().tweens().active_count());
    count_allocations(state, before);
}

void BM_MenuFrameUpdateAtRest(benchmark::State& state) {
    platform::HeadlessBackend backend;
    yatzy::register_app(backend.engine());
    backend.engine().load_scene_now("menu");
    backend.advance(3.0);
    const std::uint64_t before = bench::allocations();
    for (auto _ : state) {
        backend.frame();
    }
    count_allocations(state, before);
}

// A whole match per iteration, on a fresh install: the menu, the match with the automatic
// player, the end panel and back. Frames and virtual seconds per match are counters.
void BM_WholeMatchVirtualTime(benchmark::State& state) {
    int index = 0;
    double frames = 0;
    double seconds = 0;
    for (auto _ : state) {
        yatzy::sim::RunOptions options;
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
