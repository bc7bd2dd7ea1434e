// Frames of a scene with 200 objects (UI images and labels, and dice-like meshes) while 100 tweens
// run on them, on the headless backend: the engine's own cost per frame.
#include "platform/backends/headless/headless_backend.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/tweens.h"
#include "platform/world/mesh_renderer.h"

#include <benchmark/benchmark.h>

namespace {

void build(platform::Engine& engine) {
    auto& root = engine.create_object("table");
    for (int i = 0; i < 200; ++i) {
        auto& o = root.create_child("item" + std::to_string(i));
        o.set_size({100, 60});
        // Ten columns by twenty rows; integer division gives the row, so item 37 (column 7, row 3)
        // sits at x 250, y -630.
        o.set_position(
            {static_cast<float>(i % 10) * 100 - 450, static_cast<float>(i / 10) * 90 - 900, 0});
        // The remainder spreads the kinds evenly: 67 labels, 67 images and 66 meshes.
        if (i % 3 == 0) {
            o.add_component<platform::Label>().text = std::to_string(i);
        } else if (i % 3 == 1) {
            o.add_component<platform::Image>();
        } else {
            o.add_component<platform::MeshRenderer>().mesh = "die";
        }
    }
}

// Looks up the table that build makes, so the scene must be loaded first.
void start_tweens(platform::Engine& engine) {
    auto& root = *engine.find_object("table");
    for (int i = 0; i < 100; ++i) {
        // Even children, 0 to 198, stay within the 200 built and take in all three kinds.
        auto& o = root.child(static_cast<std::size_t>(i * 2));
        // One turn lasts half a second, so the tweens must loop to keep the load constant over a
        // long run.
        platform::tween::rotate_by(o, {0, 180, 0}, 0.5f)
            .set_loops(-1)
            .set_ease(platform::Ease::Linear);
    }
}

void BM_FrameWith200ObjectsAnd100Tweens(benchmark::State& state) {
    platform::HeadlessBackend backend;
    backend.engine().register_scene("bench", build);
    backend.engine().load_scene_now("bench");
    start_tweens(backend.engine());
    // One untimed frame keeps first-frame work out of the measurement.
    backend.frame();
    for (auto _ : state) {
        backend.frame();
    }
    state.counters["tweens"] = static_cast<double>(backend.engine().tweens().active_count());
    state.counters["objects"] = static_cast<double>(backend.engine().object_count());
}

BENCHMARK(BM_FrameWith200ObjectsAnd100Tweens);

} // namespace
