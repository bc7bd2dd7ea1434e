// CPU time of one frame of the game scene mid-match on the desktop renderer: the engine's update
// (engine.frame) and the draw submission (GlRenderer::draw), with the GPU's own work (llvmpipe's
// threads under Xvfb) finished outside the timing; and, for reference, the same frame with the
// GPU work waited for; the same frames drawn only when they changed; the menu at rest; and the
// peak memory of the process while a whole match is played and drawn. Frame benchmarks count
// the allocations of the frame. Needs a display: run under `xvfb-run -a
// build/release/bench/yatzy_desktop_bench`.
#include "platform/anim/tween.h"
#include "platform/backends/desktop/glfw_window.h"
#include "platform/backends/gl/gl_renderer.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"

#include "alloc_count.h"
#include "art/colours.h"
#include "art/game_art.h"
#include "main/sim/match_runner.h"
#include "match/dice.h"
#include "match/game_manager.h"
#include "mid_match.h"
#include "scenes/scenes.h"

#include <GLES3/gl3.h>

#include <benchmark/benchmark.h>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

namespace {

constexpr int width = 540;
constexpr int height = 960;

// A hidden window for the GL context, the renderer, and the game on the headless backend
// (virtual time, 1/60 s a frame), played to the middle of a match.
class MidMatch {
public:
    MidMatch() {
        platform::WindowOptions w;
        w.width = width;
        w.height = height;
        w.visible = false;
        w.vsync = false;
        std::string error;
        window_ = platform::GlfwWindow::open(w, error);
        if (!window_) {
            error_ = error;
            return;
        }
        platform::gl::RendererOptions r;
        r.backdrop = {yatzy::art::table_colour, yatzy::art::surround_colour};
        r.font_regular = std::string(YATZY_ASSETS_DIR) + "/fonts/DejaVuSans.ttf";
        r.font_bold = std::string(YATZY_ASSETS_DIR) + "/fonts/DejaVuSans-Bold.ttf";
        renderer_ = std::make_unique<platform::gl::GlRenderer>();
        if (error = renderer_->init(r); !error.empty()) {
            error_ = error;
            return;
        }
        platform::HeadlessOptions h;
        h.seed = 7;
        backend_ = std::make_unique<platform::HeadlessBackend>(std::move(h));
        backend_->device().set_screen(width, height);
        yatzy::art::install(engine());
        yatzy::register_app(engine(), *bench::app_data());
        if (!engine().has_scene("game")) {
            error_ = "the app has no game scene";
            return;
        }
        engine().load_scene_now("game");
        backend_->frame();
        for (int round = 0; round < 6; ++round) {
            bench::play_round(*backend_, round);
        }
    }

    ~MidMatch() {
        backend_.reset();
        renderer_.reset();
        window_.reset();
    }

    const std::string& error() const { return error_; }

    platform::Engine& engine() { return backend_->engine(); }

    // One frame: update and draw submission.
    void frame() {
        backend_->frame();
        draw();
    }

    void update() { backend_->frame(); }

    void prepare() { renderer_->prepare(engine()); }

    void draw() {
        renderer_->draw(engine(), window_->framebuffer_width(), window_->framebuffer_height());
    }

    // Draws the engine's frame (this one's or another's) only if it changed.
    bool draw_if_changed(platform::Engine& e) {
        return renderer_->draw_if_changed(e, window_->framebuffer_width(),
                                          window_->framebuffer_height());
    }

    // Ends this app (its controllers' class-wide instances with it), so that another app in
    // this process can play; the window and the renderer stay.
    void drop_app() { backend_.reset(); }

    const platform::gl::GlRenderer::Stats& stats() const { return renderer_->stats(); }

private:
    std::unique_ptr<platform::GlfwWindow> window_;
    std::unique_ptr<platform::gl::GlRenderer> renderer_;
    std::unique_ptr<platform::HeadlessBackend> backend_;
    std::string error_;
};

MidMatch& game() {
    static MidMatch m;
    return m;
}

void report(benchmark::State& state, MidMatch& m) {
    state.counters["objects"] = m.stats().objects;
    state.counters["quads"] = m.stats().quads;
    state.counters["draw_calls"] = m.stats().ui_draw_calls + m.stats().mesh_draw_calls;
}

// Mid-match, the player's dice at rest: the frame of a player thinking.
void BM_GameFrameAtRest(benchmark::State& state) {
    MidMatch& m = game();
    if (!m.error().empty()) {
        state.SkipWithError(m.error().c_str());
        return;
    }
    std::uint64_t outside = 0;
    const std::uint64_t before = bench::allocations();
    for (auto _ : state) {
        m.frame();
        state.PauseTiming();
        const std::uint64_t at = bench::allocations();
        glFinish();
        outside += bench::allocations() - at;
        state.ResumeTiming();
    }
    report(state, m);
    bench::count_allocations(state, before + outside);
}

// Mid-match at rest, drawn only when the frame changed (the game's loop).
void BM_GameFrameAtRestDrawnWhenChanged(benchmark::State& state) {
    MidMatch& m = game();
    if (!m.error().empty()) {
        state.SkipWithError(m.error().c_str());
        return;
    }
    double drawn = 0;
    for (auto _ : state) {
        m.update();
        drawn += m.draw_if_changed(m.engine());
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["drawn"] = benchmark::Counter(drawn, benchmark::Counter::kAvgIterations);
}

// Mid-match, the five dice tumbling (thrown again every 1.75 s).
void BM_GameFrameDiceRolling(benchmark::State& state) {
    MidMatch& m = game();
    if (!m.error().empty()) {
        state.SkipWithError(m.error().c_str());
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        if (frames++ % 105 == 0) {
            bench::throw_player_dice();
        }
        m.frame();
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    report(state, m);
}

// The same rolling frame with the GPU work waited for (on llvmpipe: the software rasteriser).
void BM_GameFrameDiceRollingFinished(benchmark::State& state) {
    MidMatch& m = game();
    if (!m.error().empty()) {
        state.SkipWithError(m.error().c_str());
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        if (frames++ % 105 == 0) {
            bench::throw_player_dice();
        }
        m.frame();
        glFinish();
    }
    report(state, m);
}

// The engine's part alone of the rolling frame (no drawing).
void BM_GameUpdateDiceRolling(benchmark::State& state) {
    MidMatch& m = game();
    if (!m.error().empty()) {
        state.SkipWithError(m.error().c_str());
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        if (frames++ % 105 == 0) {
            bench::throw_player_dice();
        }
        m.update();
    }
    state.counters["tweens"] = static_cast<double>(m.engine().tweens().active_count());
    state.counters["components"] = static_cast<double>(m.engine().component_count());
}

// The update and the renderer's own CPU work (the scene graph walked into quads and meshes),
// without any GL call: what the frame costs apart from the driver.
void BM_GameFramePrepareDiceRolling(benchmark::State& state) {
    MidMatch& m = game();
    if (!m.error().empty()) {
        state.SkipWithError(m.error().c_str());
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        if (frames++ % 105 == 0) {
            bench::throw_player_dice();
        }
        m.update();
        m.prepare();
    }
}

// The menu at rest, drawn only when the frame changed: the cost of a frame that is not drawn
// (the update and the walk that finds nothing changed).
void BM_MenuFrameAtRestDrawnWhenChanged(benchmark::State& state) {
    MidMatch& m = game();
    if (!m.error().empty()) {
        state.SkipWithError(m.error().c_str());
        return;
    }
    m.drop_app();
    platform::HeadlessBackend backend;
    yatzy::register_app(backend.engine(), *bench::app_data());
    backend.engine().load_scene_now("menu");
    backend.advance(1.0);
    if (platform::SceneObject* close = backend.engine().registry().find("DailyReward.close_gift")) {
        backend.click(*close);
    }
    backend.advance(2.0);
    double drawn = 0;
    const std::uint64_t before = bench::allocations();
    for (auto _ : state) {
        backend.frame();
        drawn += m.draw_if_changed(backend.engine());
    }
    bench::count_allocations(state, before);
    state.counters["drawn"] = benchmark::Counter(drawn, benchmark::Counter::kAvgIterations);
}

// Resident memory of this process, in MB, from /proc/self/status ("VmRSS", "VmHWM").
double status_mb(const std::string& key) {
    std::ifstream in("/proc/self/status");
    std::string word;
    while (in >> word) {
        if (word == key + ":") {
            double kb = 0;
            in >> kb;
            return kb / 1024.0;
        }
    }
    return 0.0;
}

// A whole match from the menu, in virtual time, by the simulator's player, drawn on the desktop
// renderer every 30th frame (two pictures a virtual second: llvmpipe draws in software, and the
// caches reach their size all the same). Peak resident memory of the process over the match.
void BM_WholeMatchDrawnPeakMemory(benchmark::State& state) {
    MidMatch& m = game();
    if (!m.error().empty()) {
        state.SkipWithError(m.error().c_str());
        return;
    }
    m.drop_app();
    double before = 0;
    double peak = 0;
    double draws = 0;
    for (auto _ : state) {
        std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts again from here
        before = status_mb("VmRSS");
        long frames = 0;
        yatzy::sim::RunOptions options;
        options.app = bench::app_data();
        options.after_frame = [&](platform::Engine& e) {
            if (++frames % 30 == 0) {
                draws += m.draw_if_changed(e);
                glFinish();
            }
        };
        yatzy::sim::MatchRunner runner(options);
        const auto records = runner.play(0, 1);
        if (records.empty() || !records[0].error.empty()) {
            state.SkipWithError(records.empty() ? "no match" : records[0].error.c_str());
            return;
        }
        peak = status_mb("VmHWM");
    }
    state.counters["rss_before_MB"] = before;
    state.counters["peak_rss_MB"] = peak;
    state.counters["draws"] = benchmark::Counter(draws, benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_GameFrameAtRest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrameAtRestDrawnWhenChanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrameDiceRolling)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameUpdateDiceRolling)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFramePrepareDiceRolling)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrameDiceRollingFinished)->Unit(benchmark::kMicrosecond)->UseRealTime();
// These two end the mid-match app: they come last.
BENCHMARK(BM_WholeMatchDrawnPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MenuFrameAtRestDrawnWhenChanged)->Unit(benchmark::kMicrosecond);

} // namespace
