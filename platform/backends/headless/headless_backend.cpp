// The headless backend's frame stepping and input injection.
#include "platform/backends/headless/headless_backend.h"

#include "platform/core/input.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"

#include <cmath>

namespace platform {

// Runs the engine on scripted services, one fixed step at a time. The constructor makes the
// services before the engine, which gets raw pointers to them and so must not outlive them.
// Clicks, drags and keys are handed to the engine's input and followed by frame(), the one place
// where the local clock and the engine move on together. A step that is zero, negative or not a
// number becomes 1/60 s.
HeadlessBackend::HeadlessBackend(HeadlessOptions options)
    : clock_(options.start_time)
    , step_(options.step > 0.0 ? options.step : 1.0 / 60.0) {
    notifications_ = std::make_unique<ScriptedNotifications>();
    ads_ = std::make_unique<ScriptedAdvertising>(events_, std::move(options.ad_reward));
    purchases_ = std::make_unique<ScriptedPurchasing>(events_, options.products);
    games_ = std::make_unique<ScriptedGameServices>(events_);
    std::unique_ptr<StoreMedium> medium = std::move(options.medium);
    if (!medium) {
        medium = std::make_unique<MemoryMedium>();
    }
    Facilities f;
    f.events = &events_;
    f.device = &device_;
    f.clock = &clock_;
    f.audio = &audio_;
    f.ads = ads_.get();
    f.purchases = purchases_.get();
    f.games = games_.get();
    f.notifications = notifications_.get();
    f.analytics = &analytics_;
    store_ = std::make_unique<PreferenceStore>(std::move(medium));
    f.store = store_.get();
    engine_ = std::make_unique<Engine>(f);
    engine_->random().seed(options.seed);
}

HeadlessBackend::~HeadlessBackend() {
    // The engine goes first: its objects may still call services while they are destroyed.
    engine_.reset();
}

void HeadlessBackend::frame() {
    // The local clock moves in whole milliseconds; the remainder carries to the next frame.
    clock_remainder_ms_ += step_ * 1000.0;
    // With the default step the first frame moves the clock 16 ms and carries about 0.667, the
    // second moves it 17 ms and carries about 0.333. Dropping the fraction instead would lose
    // about 40 ms in each second of 60 frames.
    const double whole = std::floor(clock_remainder_ms_);
    clock_remainder_ms_ -= whole;
    clock_.advance(TimeSpan::from_milliseconds(static_cast<std::int64_t>(whole)));
    engine_->frame(step_);
}

void HeadlessBackend::frames(int count) {
    for (int i = 0; i < count; ++i) {
        frame();
    }
}

void HeadlessBackend::advance(double seconds) {
    // Written as a negated comparison so that NaN returns here too, along with zero and negative
    // times.
    if (!(seconds > 0.0)) {
        return;
    }
    // The small allowance absorbs rounding in the summed steps; without it a sum just short of the
    // target would cost one more frame.
    const double target = engine_->time() + seconds - 1e-9;
    while (engine_->time() < target) {
        frame();
    }
}

bool HeadlessBackend::click_at(Vec2 canvas) {
    const Vec2 screen = engine_->canvas_to_screen(canvas);
    engine_->input().pointer_down(screen);
    engine_->input().pointer_up(screen);
    frame();
    return engine_->last_click_id() != 0;
}

const SceneObject* HeadlessBackend::drag(const SceneObject& object, Vec2 delta) {
    constexpr int steps = 8;
    auto rect = engine_->canvas_rect(object);
    if (!rect) {
        return nullptr;
    }
    const Vec2 from = rect->centre();
    // Looked up before the press, because the frames that follow may change what lies under this
    // point.
    const SceneObject* pressed = engine_->hit_test(from);
    engine_->input().pointer_down(engine_->canvas_to_screen(from));
    frame();
    for (int i = 1; i <= steps; ++i) {
        // The last step gives t = 1 exactly, so the pointer reaches the full delta before the
        // release. A drag takes 10 frames: one for the press, 8 for the moves and one for the
        // release.
        const float t = static_cast<float>(i) / steps;
        engine_->input().pointer_move(engine_->canvas_to_screen(from + delta * t));
        frame();
    }
    engine_->input().pointer_up(engine_->canvas_to_screen(from + delta));
    frame();
    return pressed;
}

bool HeadlessBackend::click(const SceneObject& object) {
    auto rect = engine_->canvas_rect(object);
    if (!rect) {
        return false;
    }
    return click_at(rect->centre());
}

void HeadlessBackend::key(Key key) {
    engine_->input().key_down(key);
    engine_->input().key_up(key);
    frame();
}

} // namespace platform
