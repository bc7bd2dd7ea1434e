// The sandbox advertising service: its adverts, their loading and the test advert's screen.
#include "platform/backends/sandbox/sandbox_advertising.h"

#include "platform/core/device.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/overlay/sandbox_overlay.h"
#include "platform/ui/label.h"

#include <cmath>
#include <utility>

namespace platform {

// Simulates an advertising service with random load delays, scripted failures and a test screen
// built from scene objects. A load request waits out its delay, then next_answer decides whether
// the advert becomes loaded; a show request uses up that loaded state and opens the screen.
// Adverts learn of results through posted events rather than direct calls. One advert can be on
// screen at a time, held in on_screen_, and showing_serial_ ties delayed callbacks to the showing
// they were made for. on_frame keeps the countdown label up to date until close_screen ends the
// showing.
SandboxAdvertising::SandboxAdvertising(EventQueue& events, SandboxAdvertisingOptions options)
    : SimulatedAdvertising(options.reward)
    , SandboxService("Sandbox adverts", &events)
    , options_(options)
    , random_(options.seed) {}

SandboxAdvertising::~SandboxAdvertising() = default;

void SandboxAdvertising::initialize(std::function<void()> on_complete) {
    post([on_complete = std::move(on_complete)] {
        if (on_complete) {
            on_complete();
        }
    });
}

void SandboxAdvertising::show_requested(const std::shared_ptr<SimulatedAdvert>& advert) {
    // Not loaded, or another advert on screen: an interstitial shows nothing (it has no event for
    // that) and the log says why; a rewarded advert fails to show, at the next frame.
    if (advert->kind() == SimulatedAdvert::Kind::Interstitial) {
        std::string why;
        if (!advert->loaded) {
            log("interstitial not shown: it is not loaded");
        } else if (!open_screen(advert, false, why)) {
            log("interstitial not shown: " + why);
        }
        return;
    }
    // This reason stands when the advert is not loaded; otherwise open_screen replaces it with its
    // own.
    std::string why = "not ready";
    if (advert->loaded && open_screen(advert, true, why)) {
        return;
    }
    // The lambda holds the shared pointer by value, which keeps the advert alive until the event
    // is delivered.
    post([advert, why] { advert->failed_to_show_event(why); });
}

void SandboxAdvertising::load_requested(const std::shared_ptr<SimulatedAdvert>& advert) {
    if (advert->loading) {
        return; // its answer is on the way
    }
    advert->loading = true;
    // Asking again gives up an advert that was already loaded, so it cannot be shown until the new
    // answer arrives.
    advert->loaded = false;
    const double lo = std::max(options_.min_load_seconds, 0.0);
    // The upper bound is raised to the lower one if needed: a minimum of 2 and a maximum of 1 give
    // a delay of 2 seconds.
    const double hi = std::max(options_.max_load_seconds, lo);
    const double delay =
        random_.range(static_cast<float>(lo), static_cast<float>(hi)); // both ends included
    after(delay, [this, advert] {
        // The answer is worked out when the delay ends, so the network and fill settings of that
        // moment count, not those at the request.
        const LoadAnswer answer = next_answer();
        // Both flags are settled before the event is posted, so a handler can show the advert or
        // ask for another load straight away.
        advert->loading = false;
        advert->loaded = answer.fills;
        post([advert, answer] {
            if (answer.fills) {
                advert->loaded_event();
            } else {
                advert->failed_to_load_event(answer.message);
            }
        });
    });
}

SandboxAdvertising::LoadAnswer SandboxAdvertising::next_answer() {
    if (engine() == nullptr || engine()->device().reachability() == Reachability::NotReachable) {
        return {false, "No network connection"};
    }
    // Drawn on every load, so the sequence of answers does not depend on the mode.
    const bool unlucky = random_.range(0.0f, 1.0f) < static_cast<float>(options_.failure_rate);
    // With a failure rate of 0.25 a draw of 0.2 gives no fill and a draw of 0.25 passes; a rate of
    // 0 never fails by chance.
    if (!fill_ || unlucky) {
        return {false, "No fill"};
    }
    return {true, {}};
}

bool SandboxAdvertising::open_screen(const std::shared_ptr<SimulatedAdvert>& advert, bool rewarded,
                                     std::string& why) {
    if (engine() == nullptr) {
        why = "the advertising service is not attached to the engine";
        return false;
    }
    if (is_showing()) {
        why = "another advert is on screen";
        return false;
    }
    // Each load pays for one showing. This comes after the checks above, so a refused show leaves
    // the advert loaded.
    advert->loaded = false;
    record_shown(*advert);
    on_screen_ = advert;
    on_screen_rewarded_ = rewarded;
    reward_paid_ = false;
    // Serves only the countdown text; the payment itself is made by the delayed callback below,
    // which uses the same number of seconds.
    reward_due_ = engine()->time() + options_.reward_seconds;
    // The close action and the reward callback keep this number and do nothing once it differs
    // from the current one.
    const std::uint64_t serial = ++showing_serial_;

    SceneObject& root = create_root("Sandbox.ad");
    detail::make_overlay(root);
    screen_id_ = root.id();
    SceneObject& panel = detail::add_panel(root, "Sandbox.ad_panel", {0.0f, 0.0f, 0.0f},
                                           {960.0f, 1500.0f}, detail::sandbox_panel);
    detail::add_label(panel, "Sandbox.ad_title", "TEST ADVERT", {0.0f, 420.0f, 0.0f},
                      {900.0f, 160.0f}, 130.0f, detail::sandbox_accent, true);
    detail::add_label(panel, "Sandbox.ad_kind",
                      rewarded ? "Rewarded video (sandbox)" : "Interstitial (sandbox)",
                      {0.0f, 260.0f, 0.0f}, {900.0f, 70.0f}, 52.0f, detail::sandbox_text);
    detail::add_label(panel, "Sandbox.ad_countdown", "", {0.0f, 40.0f, 0.0f}, {900.0f, 90.0f},
                      64.0f, detail::sandbox_text, true);
    detail::add_label(panel, "Sandbox.ad_note",
                      rewarded ? "Closing before the countdown ends pays nothing"
                               : "No real advert is shown in this build",
                      {0.0f, -100.0f, 0.0f}, {900.0f, 60.0f}, 36.0f, detail::sandbox_neutral);
    // The back key closes the advert as its Close button does (before the countdown's end, it
    // pays nothing); the app behind never sees the key.
    const std::function<void()> close = guarded([this, serial] {
        // Closing changes the serial, so a second press of the button or back key cannot close a
        // later advert.
        if (serial == showing_serial_) {
            close_screen();
        }
    });
    detail::take_back_key(root, close);
    detail::add_button(panel, "Sandbox.ad_close", "Close", {0.0f, -560.0f, 0.0f}, {420.0f, 130.0f},
                       detail::sandbox_neutral, close);
    // Has to come after on_screen_ is set and the label exists, since on_frame looks for both.
    on_frame(); // the countdown's first text

    if (rewarded) {
        post([advert] { advert->opening_event(); });
        after(options_.reward_seconds, [this, serial] {
            if (serial != showing_serial_ || !is_showing() || reward_paid_) {
                return; // closed early: no reward
            }
            reward_paid_ = true;
            // The advert is copied into the event, so closing the screen before delivery does not
            // lose a reward already earned.
            post([advert = on_screen_, reward = reward()] { advert->reward_event(reward); });
            on_frame();
        });
    }
    return true;
}

void SandboxAdvertising::close_screen() {
    destroy_object(screen_id_);
    ++showing_serial_; // a reward still waiting is void
    // on_screen_ is emptied before the event is posted, so a closed handler finds no advert on
    // screen; with nothing showing, no event is sent.
    if (std::shared_ptr<SimulatedAdvert> advert = std::exchange(on_screen_, nullptr)) {
        post([advert] { advert->closed_event(); });
    }
}

void SandboxAdvertising::on_frame() {
    if (!on_screen_ || engine() == nullptr) {
        return;
    }
    // The label is looked up by name on each call instead of being kept as a pointer, which would
    // dangle once the screen is destroyed.
    SceneObject* countdown = engine()->registry().find("Sandbox.ad_countdown");
    Label* label = countdown != nullptr ? countdown->get_component<Label>() : nullptr;
    if (label == nullptr) {
        return;
    }
    if (!on_screen_rewarded_) {
        label->text = "Close it to go back to the game";
    } else if (reward_paid_) {
        label->text = "Reward earned";
    } else {
        const double left = std::max(reward_due_ - engine()->time(), 0.0);
        // Rounds up, so 4.2 seconds left reads 5; the tiny subtraction stops a rounding error just
        // above 4 from reading 5 as well.
        label->text =
            "Reward in " + std::to_string(static_cast<int>(std::ceil(left - 1e-9))) + " s";
    }
}

} // namespace platform
