// CPU time of one frame of the game scene mid-match on the desktop renderer: the engine's update
// (engine.frame) and the draw submission (GlRenderer::draw), with the GPU's own work (llvmpipe's
// threads under Xvfb) finished outside the timing; and, for reference, the same frame with the
// GPU work waited for. Needs a display: run under `xvfb-run -a
// build/release/bench/yatzy_desktop_bench`.
#include "platform/backends/desktop/glfw_window.h"
#include "platform/backends/gl/gl_renderer.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/button.h"
#include "platform/scene_object.h"

#include "match/dice.h"
#include "match/game_manager.h"
#include "scenes/scenes.h"

#include <GLES3/gl3.h>

#include <benchmark/benchmark.h>
#include <iostream>
#include <memory>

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
        yatzy::register_app(engine());
        if (!engine().has_scene("game")) {
            error_ = "the app has no game scene";
            return;
        }
        engine().load_scene_now("game");
        backend_->frame();
        for (int round = 0; round < 6; ++round) {
            play_round(round);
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

    // Throws the player's five dice again (the animation of a roll, without the match's rules).
    void throw_dice() {
        for (yatzy::Dice* d : yatzy::GameManager::instance->dice_list) {
            d->roll_the_dice(-1);
        }
    }

    const platform::gl::GlRenderer::Stats& stats() const { return renderer_->stats(); }

private:
    void click(const std::string& name) {
        if (platform::SceneObject* o = engine().registry().find(name)) {
            backend_->click(*o);
        }
    }

    // The player rolls, writes category `round`, and the opponent takes its turn.
    void play_round(int round) {
        click("GameManager.roll_button");
        backend_->advance(2.0);
        click("GameManager.writers[" + std::to_string(round) + "]");
        backend_->advance(0.2);
        click("GameManager.play_button");
        for (int i = 0; i < 60 * 40; ++i) {
            backend_->frame();
            const auto* gm = yatzy::GameManager::instance;
            const auto* roll = engine().registry().find("GameManager.roll_button");
            if (gm != nullptr && gm->turn == yatzy::GameManager::Turn::Player && roll &&
                roll->get_component<platform::Button>()->interactable) {
                break;
            }
        }
    }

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
    for (auto _ : state) {
        m.frame();
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    report(state, m);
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
            m.throw_dice();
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
            m.throw_dice();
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
            m.throw_dice();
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
            m.throw_dice();
        }
        m.update();
        m.prepare();
    }
}

BENCHMARK(BM_GameFrameAtRest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrameDiceRolling)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameUpdateDiceRolling)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFramePrepareDiceRolling)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrameDiceRollingFinished)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
