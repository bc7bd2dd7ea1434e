// The advertising service of tests and the headless driver: behaves like a phone's service whose
// answers are scripted (fill or no fill, reward earned or not, loading time in frames).
// Owned by the backend for its whole life; it keeps every advert it created alive, so a dropped
// advert still reports. Events go through the main-thread queue; nothing is shown on screen.
#pragma once

#include "platform/core/event_queue.h"
#include "platform/services/advertising.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

// One advert shown: kind "interstitial" or "rewarded", slot the advert's label.
struct ShownAd {
    std::string kind;
    std::string slot;
    friend bool operator==(const ShownAd&, const ShownAd&) = default;
};

class ScriptedAdvertising final : public AdvertisingService {
public:
    explicit ScriptedAdvertising(EventQueue& events);
    ~ScriptedAdvertising() override;
    ScriptedAdvertising(const ScriptedAdvertising&) = delete;
    ScriptedAdvertising& operator=(const ScriptedAdvertising&) = delete;

    void initialize(std::function<void()> on_complete) override;
    std::shared_ptr<InterstitialAd> create_interstitial(const std::string& unit_id) override;
    std::shared_ptr<RewardedAd> create_rewarded(const std::string& unit_id) override;

    // --- scripting (each takes effect for load requests and shows made after it)
    // Whether loads succeed ("No fill" otherwise). Default true.
    void set_fill(bool fill) { fill_ = fill; }

    // Whether a rewarded advert shown pays its reward. Default true.
    void set_earn(bool earn) { earn_ = earn; }

    // Frames (queue drains) a load takes before its answer arrives; default 1, the next frame.
    void set_load_frames(int frames) { load_frames_ = frames < 1 ? 1 : frames; }

    // The next `count` load requests fail with `message`, whatever the fill mode.
    void fail_next_loads(int count, std::string message = "No fill");

    // --- records
    // Adverts shown since the last call, oldest first; the record is then empty.
    std::vector<ShownAd> take_shown();

    int interstitial_loads() const { return interstitial_loads_; }

    int rewarded_loads() const { return rewarded_loads_; }

    int initialize_calls() const { return initialize_calls_; }

    std::size_t adverts_created() const { return created_; }

private:
    class Interstitial;
    class Rewarded;

    struct LoadOutcome {
        bool fills = true;
        std::string message; // when it does not fill
        int frames = 1;
    };

    LoadOutcome next_load();
    void let_go_of_unheld();

    EventQueue& events_;
    std::vector<std::shared_ptr<void>> adverts_; // those that anyone still holds
    std::size_t created_ = 0;
    std::shared_ptr<bool> alive_;
    bool fill_ = true;
    bool earn_ = true;
    int load_frames_ = 1;
    int failures_left_ = 0;
    std::string failure_message_;
    std::vector<ShownAd> shown_;
    int interstitial_loads_ = 0;
    int rewarded_loads_ = 0;
    int initialize_calls_ = 0;
};

} // namespace platform
