// The headless backend: the whole engine with virtual time and scripted services, for tests,
// automation and simulation. It owns the engine and every facility for its own lifetime.
//
// Facilities:
//   [X] device: screen size, frame rate, quit, web addresses (recorded), network switch
//   [X] input: pointer clicks and drags at an object's rectangle, keys (injected)
//   [X] local clock: virtual, moved by every frame and by hand
//   [X] preference store: in memory, or any medium given (SQLite file)
//   [X] audio: recording output (clip names)
//   [X] advertising, purchases, game services, notifications: scriptable services
//   [X] analytics: recording service
//   [X] drawing: nothing is drawn; the scene graph is inspected instead
#pragma once

#include "platform/audio/audio.h"
#include "platform/backends/headless/headless_device.h"
#include "platform/backends/scripted/recording_analytics.h"
#include "platform/backends/scripted/scripted_advertising.h"
#include "platform/backends/scripted/scripted_game_services.h"
#include "platform/backends/scripted/scripted_notifications.h"
#include "platform/backends/scripted/scripted_purchasing.h"
#include "platform/core/engine.h"
#include "platform/core/event_queue.h"
#include "platform/core/input.h"
#include "platform/store/preference_store.h"
#include "platform/time/clock.h"

#include <memory>
#include <vector>

namespace platform {

struct HeadlessOptions {
    std::unique_ptr<StoreMedium> medium; // memory when empty
    DateTime start_time = DateTime::from_parts(2026, 1, 5, 12, 0, 0, 0);
    std::uint64_t seed = 1;
    double step = 1.0 / 60.0;
    std::vector<StoreProduct> products = {}; // what the scripted store sells
    AdReward ad_reward = {};                 // what a scripted rewarded advert pays
};

class HeadlessBackend {
public:
    explicit HeadlessBackend(HeadlessOptions options = {});
    ~HeadlessBackend();

    Engine& engine() { return *engine_; }

    HeadlessDevice& device() { return device_; }

    VirtualClock& clock() { return clock_; }

    RecordingAudio& audio() { return audio_; }

    ScriptedAdvertising& ads() { return *ads_; }

    ScriptedPurchasing& purchases() { return *purchases_; }

    ScriptedGameServices& games() { return *games_; }

    ScriptedNotifications& notifications() { return *notifications_; }

    RecordingAnalytics& analytics() { return analytics_; }

    double step() const { return step_; }

    // One frame of virtual time; the local clock moves with it.
    void frame();
    void frames(int count);
    // Frames until at least `seconds` of virtual time have passed.
    void advance(double seconds);

    // A press and a release at the centre of the object's rectangle, dispatched in one frame
    // through normal hit testing. Returns whether something took the click; the engine's
    // last_click_name() tells what. False also when the object has no rectangle.
    bool click(const SceneObject& object);
    // A press and a release at a canvas point, in one frame.
    bool click_at(Vec2 canvas);
    // A press at the centre of the object's rectangle, the pointer moved by `delta` (canvas units,
    // y up) in even steps over the next frames, and the release one frame later, all through
    // normal hit testing and dragging. Returns what the press landed on (null: nothing, or the
    // object has no rectangle).
    const SceneObject* drag(const SceneObject& object, Vec2 delta);
    // A key pressed and released within one frame.
    void key(Key key);

private:
    HeadlessDevice device_;
    VirtualClock clock_;
    RecordingAudio audio_;
    RecordingAnalytics analytics_;
    EventQueue events_;
    std::unique_ptr<ScriptedNotifications> notifications_;
    std::unique_ptr<ScriptedAdvertising> ads_;
    std::unique_ptr<ScriptedPurchasing> purchases_;
    std::unique_ptr<ScriptedGameServices> games_;
    std::unique_ptr<PreferenceStore> store_; // outlives the engine, which commits it last
    std::unique_ptr<Engine> engine_;
    double step_;
    double clock_remainder_ms_ = 0.0;
};

} // namespace platform
