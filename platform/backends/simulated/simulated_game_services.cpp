// The shared game-services logic: sign-in results and the record of posted scores.
#include "platform/backends/simulated/simulated_game_services.h"

#include <utility>

namespace platform {

// Supplies the sign-in result and the answer that applies it, and hands over the recorded scores.
// A scripted result serves one sign-in, after which the default of success returns.
bool SimulatedGameServices::take_next_sign_in() {
    return std::exchange(next_sign_in_, std::nullopt).value_or(true);
}

std::function<void()> SimulatedGameServices::sign_in_answer(bool success,
                                                            std::function<void(bool)> done) {
    return [this, success, done = std::move(done)] {
        if (success) {
            // Set before done runs, so the callback already sees the player signed in. A failure
            // leaves the state as it was.
            signed_in_ = true;
        }
        if (done) {
            done(success);
        }
    };
}

std::vector<PostedScore> SimulatedGameServices::take_posted() {
    std::vector<PostedScore> taken;
    taken.swap(posted_);
    return taken;
}

} // namespace platform
