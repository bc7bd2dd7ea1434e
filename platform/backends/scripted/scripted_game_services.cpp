// The scriptable game-services client: sign-in results and the record of posted scores.
#include "platform/backends/scripted/scripted_game_services.h"

#include <utility>

namespace platform {

ScriptedGameServices::ScriptedGameServices(EventQueue& events)
    : events_(events)
    , alive_(std::make_shared<bool>(true)) {}

void ScriptedGameServices::activate(bool debug_log) {
    ++activate_calls_;
    debug_log_ = debug_log;
}

void ScriptedGameServices::sign_in(std::function<void(bool success)> done) {
    ++sign_in_calls_;
    const bool success = std::exchange(next_sign_in_, std::nullopt).value_or(true);
    std::weak_ptr<bool> alive = alive_;
    events_.post([this, alive, success, done = std::move(done)] {
        if (alive.expired()) {
            return;
        }
        if (success) {
            signed_in_ = true;
        }
        if (done) {
            done(success);
        }
    });
}

void ScriptedGameServices::report_score(std::int64_t score, const std::string& leaderboard_id,
                                        std::function<void(bool success)> done) {
    posted_.push_back({leaderboard_id, score});
    std::weak_ptr<bool> alive = alive_;
    events_.post([alive, done = std::move(done)] {
        if (!alive.expired() && done) {
            done(true);
        }
    });
}

std::vector<PostedScore> ScriptedGameServices::take_posted() {
    std::vector<PostedScore> taken;
    taken.swap(posted_);
    return taken;
}

} // namespace platform
