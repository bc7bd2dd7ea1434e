// The advertising service of tests and the headless driver: behaves like a phone's service whose
// answers are scripted (fill or no fill, reward earned or not, loading time in frames).
// Owned by the backend for its whole life; it keeps every advert it created alive, so a dropped
// advert still reports. Events go through the main-thread queue; nothing is shown on screen.
#pragma once

#include "platform/backends/simulated/simulated_advertising.h"
#include "platform/core/event_queue.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class ScriptedAdvertising final : public SimulatedAdvertising {
public:
    // `reward`: what a rewarded advert pays.
    ScriptedAdvertising(EventQueue& events, AdReward reward);
    ~ScriptedAdvertising() override;

    void initialize(std::function<void()> on_complete) override;

    // --- scripting (each takes effect for load requests and shows made after it)
    // Whether loads succeed ("No fill" otherwise). Default true.
    void set_fill(bool fill) { fill_ = fill; }

    // Whether a rewarded advert shown pays its reward. Default true.
    void set_earn(bool earn) { earn_ = earn; }

    // Frames (queue drains) a load takes before its answer arrives; default 1, the next frame.
    void set_load_frames(int frames) { load_frames_ = frames < 1 ? 1 : frames; }

    // The next `count` load requests fail with `message`, whatever the fill mode.
    void fail_next_loads(int count, std::string message = "No fill");

    // --- records (and take_shown, adverts_created)
    int interstitial_loads() const { return interstitial_loads_; }

    int rewarded_loads() const { return rewarded_loads_; }

    int initialize_calls() const { return initialize_calls_; }

private:
    struct LoadOutcome {
        bool fills = true;
        std::string message; // when it does not fill
        int frames = 1;
    };

    // Each load is answered on its own, after the loading time set when it was made.
    void load_requested(const std::shared_ptr<SimulatedAdvert>& advert) override;
    // Answers at the next frame.
    void show_requested(const std::shared_ptr<SimulatedAdvert>& advert) override;
    LoadOutcome next_load();

    EventQueue& events_;
    std::shared_ptr<bool> alive_;
    bool fill_ = true;
    bool earn_ = true;
    int load_frames_ = 1;
    int failures_left_ = 0;
    std::string failure_message_;
    int interstitial_loads_ = 0;
    int rewarded_loads_ = 0;
    int initialize_calls_ = 0;
};

} // namespace platform
