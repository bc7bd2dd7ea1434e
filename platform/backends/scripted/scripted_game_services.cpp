// The scriptable game-services client: sign-in results and the record of posted scores.
#include "platform/backends/scripted/scripted_game_services.h"

#include <utility>

namespace platform {

// Answers sign-ins and score reports through the event queue, so a caller's callback never runs
// inside its own call. Each queued event holds a weak reference to alive_ and does nothing once
// the client is gone.
ScriptedGameServices::ScriptedGameServices(EventQueue& events)
    : events_(events)
    , alive_(std::make_shared<bool>(true)) {}

void ScriptedGameServices::activate(bool debug_log) {
    ++activate_calls_;
    debug_log_ = debug_log;
}

void ScriptedGameServices::sign_in(std::function<void(bool success)> done) {
    ++sign_in_calls_;
    // The scripted result is taken when the call is made, so two sign-ins waiting together get
    // their results in call order.
    const bool success = take_next_sign_in();
    std::weak_ptr<bool> alive = alive_;
    events_.post([alive, answer = sign_in_answer(success, std::move(done))] {
        if (!alive.expired()) {
            answer();
        }
    });
}

void ScriptedGameServices::report_score(std::int64_t score, const std::string& leaderboard_id,
                                        std::function<void(bool success)> done) {
    // Recorded at once: take_posted can return the score before done has run.
    record_posted(leaderboard_id, score);
    std::weak_ptr<bool> alive = alive_;
    events_.post([alive, done = std::move(done)] {
        if (!alive.expired() && done) {
            done(true);
        }
    });
}

} // namespace platform
