// The advertising service of the desktop and browser builds. Loads take a moment (a random time
// in a range, in the engine's frame time) and fail without a network or when no advert is found;
// a shown advert covers the screen with a clearly marked test advert and a Close button
// ("Sandbox.ad_close", which the back key also presses); a rewarded one pays the reward given in
// its options once its countdown has run.
// Owned by the backend for the run; attach it once the engine exists. Every event reaches the
// advert's callbacks through the main-thread queue, at the start of a frame.
#pragma once

#include "platform/backends/sandbox/sandbox_service.h"
#include "platform/backends/simulated/simulated_advertising.h"
#include "platform/core/event_queue.h"
#include "platform/core/random.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

struct SandboxAdvertisingOptions {
    double min_load_seconds = 0.5; // a load is answered after a time drawn from this range
    double max_load_seconds = 1.5;
    double failure_rate = 0.0;   // the share of loads (0..1) that find no advert
    double reward_seconds = 5.0; // a rewarded advert pays when shown this long
    std::uint64_t seed = 1;      // of the service's own random source (the app's is not used)
    AdReward reward;             // what a rewarded advert pays
};

class SandboxAdvertising final : public SimulatedAdvertising, public SandboxService {
public:
    explicit SandboxAdvertising(EventQueue& events, SandboxAdvertisingOptions options = {});
    ~SandboxAdvertising() override;

    // Completes at the next frame.
    void initialize(std::function<void()> on_complete) override;

    // --- for tools and tests (and take_shown)
    // false: every load fails with "No fill" (until set back). Default true.
    void set_fill(bool fill) { fill_ = fill; }

    // Whether an advert covers the screen now.
    bool is_showing() const { return object(screen_id_) != nullptr; }

    const SandboxAdvertisingOptions& options() const { return options_; }

private:
    struct LoadAnswer {
        bool fills = true;
        std::string message;
    };

    // A load already on its way is not started again; the answer comes after the loading time.
    void load_requested(const std::shared_ptr<SimulatedAdvert>& advert) override;
    // Opens the test advert's screen when the advert is loaded and no other is on screen.
    void show_requested(const std::shared_ptr<SimulatedAdvert>& advert) override;
    LoadAnswer next_answer();
    // Opens the test advert's screen; false when it cannot be shown now (`why` says why).
    bool open_screen(const std::shared_ptr<SimulatedAdvert>& advert, bool rewarded,
                     std::string& why);
    void close_screen();
    void on_frame() override;

    SandboxAdvertisingOptions options_;
    Random random_;
    bool fill_ = true;

    // The advert on screen.
    std::uint64_t screen_id_ = 0;
    std::shared_ptr<SimulatedAdvert> on_screen_;
    bool on_screen_rewarded_ = false;
    bool reward_paid_ = false;
    double reward_due_ = 0.0; // engine time
    std::uint64_t showing_serial_ = 0;
};

} // namespace platform
