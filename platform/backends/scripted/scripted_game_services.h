// The game-services client of tests and the headless driver: sign-in with a scripted result and
// leaderboards that only record the scores posted. Owned by the backend for its whole life.
// Completion callbacks go through the main-thread queue; no screen is ever shown.
#pragma once

#include "platform/backends/simulated/simulated_game_services.h"
#include "platform/core/event_queue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class ScriptedGameServices final : public SimulatedGameServices {
public:
    explicit ScriptedGameServices(EventQueue& events);
    ScriptedGameServices(const ScriptedGameServices&) = delete;
    ScriptedGameServices& operator=(const ScriptedGameServices&) = delete;

    void activate(bool debug_log) override;

    // Completes at the next frame; a success signs the player in just before `done` runs.
    void sign_in(std::function<void(bool success)> done) override;
    // Records the score and reports success at the next frame.
    void report_score(std::int64_t score, const std::string& leaderboard_id,
                      std::function<void(bool success)> done) override;

    void show_leaderboards_ui() override { ++leaderboard_ui_shows_; }

    // --- scripting (and set_next_sign_in)
    void set_signed_in(bool signed_in) { signed_in_ = signed_in; }

    // --- records (and take_posted)
    int activate_calls() const { return activate_calls_; }

    bool debug_log_enabled() const { return debug_log_; }

    int sign_in_calls() const { return sign_in_calls_; }

    int leaderboard_ui_shows() const { return leaderboard_ui_shows_; }

private:
    EventQueue& events_;
    std::shared_ptr<bool> alive_;
    bool debug_log_ = false;
    int activate_calls_ = 0;
    int sign_in_calls_ = 0;
    int leaderboard_ui_shows_ = 0;
};

} // namespace platform
