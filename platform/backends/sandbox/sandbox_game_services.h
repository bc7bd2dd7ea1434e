// The game-services client of the desktop and browser builds: sign-in that takes a moment and
// needs the network, scores kept (the best per leaderboard) in <data folder>/game_services.json,
// and an on-screen leaderboard screen listing the boards with their kept scores and a Close button
// ("Sandbox.leaderboards_close"; the back key closes it too). Owned by the backend for the run;
// attach it once the engine exists. Completion callbacks arrive through the main-thread queue at
// the start of a frame.
#pragma once

#include "platform/backends/sandbox/sandbox_service.h"
#include "platform/backends/simulated/simulated_game_services.h"
#include "platform/core/event_queue.h"
#include "platform/services/game_services.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class SandboxJsonFile;

struct SandboxLeaderboard {
    std::string id;    // the identifier the app reports to
    std::string title; // shown on the leaderboard screen
    // How the screen writes the board's score, as a project's leaderboard sets its score's
    // format (empty: the number).
    std::function<std::string(std::int64_t)> score_text = nullptr;
};

struct SandboxGameServicesOptions {
    std::string data_dir;                         // empty: scores are kept in memory only
    std::vector<SandboxLeaderboard> leaderboards; // the boards the client knows, in screen order
    double sign_in_seconds = 0.8;                 // how long a sign-in takes
};

class SandboxGameServices final : public SimulatedGameServices, public SandboxService {
public:
    SandboxGameServices(EventQueue& events, SandboxGameServicesOptions options);
    ~SandboxGameServices() override;

    void activate(bool debug_log) override;

    // Completes after the sign-in time: a success when the device reaches the network (unless a
    // failure is scripted); a success signs the player in just before `done` runs.
    void sign_in(std::function<void(bool success)> done) override;
    // Keeps the score when it beats the board's best, and reports success at the next frame; fails
    // (false) when nobody is signed in or the board is unknown.
    void report_score(std::int64_t score, const std::string& leaderboard_id,
                      std::function<void(bool success)> done) override;
    // Opens the leaderboard screen (or refreshes it when open); needs a signed-in player.
    void show_leaderboards_ui() override;

    // --- for tools and tests (and set_next_sign_in, take_posted)
    std::optional<std::int64_t> best_score(const std::string& leaderboard_id) const;

    bool is_leaderboards_ui_open() const { return object(screen_id_) != nullptr; }

    bool is_activated() const { return activated_; }

private:
    const SandboxLeaderboard* board(const std::string& id) const;
    void finish_sign_in(const std::function<void(bool)>& done);
    void close_screen();
    void save();

    SandboxGameServicesOptions options_;
    std::unique_ptr<SandboxJsonFile> file_;
    std::map<std::string, std::int64_t> best_;
    bool activated_ = false;
    bool debug_log_ = false;
    std::uint64_t screen_id_ = 0;
    std::string last_save_error_;
};

} // namespace platform
