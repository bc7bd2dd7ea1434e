// The scriptable advertising service: when and how its adverts' loads and shows are answered.
// Every answer goes through the main-thread queue.
#include "platform/backends/scripted/scripted_advertising.h"

#include "platform/backends/scripted/scripted_delivery.h"

#include <utility>

namespace platform {

ScriptedAdvertising::ScriptedAdvertising(EventQueue& events, AdReward reward)
    : SimulatedAdvertising(std::move(reward))
    , events_(events)
    , alive_(std::make_shared<bool>(true)) {}

ScriptedAdvertising::~ScriptedAdvertising() = default;

void ScriptedAdvertising::initialize(std::function<void()> on_complete) {
    ++initialize_calls_;
    std::weak_ptr<bool> alive = alive_;
    events_.post([alive, on_complete = std::move(on_complete)] {
        if (!alive.expired() && on_complete) {
            on_complete();
        }
    });
}

void ScriptedAdvertising::load_requested(const std::shared_ptr<SimulatedAdvert>& advert) {
    if (advert->kind() == SimulatedAdvert::Kind::Rewarded) {
        ++rewarded_loads_;
    } else {
        ++interstitial_loads_;
    }
    const LoadOutcome outcome = next_load();
    detail::post_after_frames(events_, outcome.frames, [advert, outcome] {
        if (!advert->serviced()) {
            return;
        }
        if (outcome.fills) {
            advert->loaded = true;
            advert->loaded_event();
        } else {
            advert->failed_to_load_event(outcome.message);
        }
    });
}

// An interstitial that is not loaded shows nothing, as on a phone (it has no failed-to-show
// event); a rewarded one reports that it failed to show. A shown interstitial closes at the next
// frame; a rewarded advert opens, pays when the mode says so, and closes, all at the next frame.
void ScriptedAdvertising::show_requested(const std::shared_ptr<SimulatedAdvert>& advert) {
    const bool rewarded = advert->kind() == SimulatedAdvert::Kind::Rewarded;
    if (!advert->loaded) {
        if (rewarded) {
            events_.post([advert] { advert->failed_to_show_event("not ready"); });
        }
        return;
    }
    advert->loaded = false;
    record_shown(*advert);
    if (rewarded) {
        events_.post([advert] { advert->opening_event(); });
        if (earn_) {
            events_.post([advert, reward = reward()] { advert->reward_event(reward); });
        }
    }
    events_.post([advert] { advert->closed_event(); });
}

void ScriptedAdvertising::fail_next_loads(int count, std::string message) {
    failures_left_ = count < 0 ? 0 : count;
    failure_message_ = std::move(message);
}

ScriptedAdvertising::LoadOutcome ScriptedAdvertising::next_load() {
    LoadOutcome outcome;
    outcome.frames = load_frames_;
    if (failures_left_ > 0) {
        --failures_left_;
        outcome.fills = false;
        outcome.message = failure_message_;
    } else if (!fill_) {
        outcome.fills = false;
        outcome.message = "No fill";
    }
    return outcome;
}

} // namespace platform
