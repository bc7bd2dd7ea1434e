// The game-services client: sign-in and leaderboards.
// Implementations: the scriptable one for tests (scripted_game_services.h) and the sandbox of the
// desktop and browser builds. Completion callbacks arrive on the main thread at the start of a
// frame.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

class GameServices {
public:
    virtual ~GameServices() = default;

    // Builds the default client configuration, initialises the client, switches its debug
    // logging as asked and makes it the active provider.
    virtual void activate(bool debug_log) = 0;
    virtual bool is_signed_in() const = 0;
    virtual void sign_in(std::function<void(bool success)> done) = 0;
    virtual void report_score(std::int64_t score, const std::string& leaderboard_id,
                              std::function<void(bool success)> done) = 0;
    virtual void show_leaderboards_ui() = 0;
};

} // namespace platform
