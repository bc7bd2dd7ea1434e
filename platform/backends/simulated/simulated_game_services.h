// The game-services logic that the on-screen sandbox and the scripted client share: the signed-in
// player, the scripted result of the next sign-in, and the record of the scores reported. Each
// family decides when a sign-in completes and which scores it takes.
#pragma once

#include "platform/services/game_services.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// One score reported to a leaderboard.
struct PostedScore {
    std::string id;
    std::int64_t score = 0;
    friend bool operator==(const PostedScore&, const PostedScore&) = default;
};

class SimulatedGameServices : public GameServices {
public:
    bool is_signed_in() const override { return signed_in_; }

    // The result of the next sign-in only; later ones succeed again unless set anew.
    void set_next_sign_in(bool success) { next_sign_in_ = success; }

    // Scores reported since the last call, oldest first; the record is then empty.
    std::vector<PostedScore> take_posted();

protected:
    // The result scripted for this sign-in (true when none is), which is then forgotten.
    bool take_next_sign_in();
    // A sign-in's answer, to run on the main thread: a success signs the player in just before
    // `done` runs.
    std::function<void()> sign_in_answer(bool success, std::function<void(bool success)> done);

    void record_posted(const std::string& leaderboard_id, std::int64_t score) {
        posted_.push_back({leaderboard_id, score});
    }

    bool signed_in_ = false;

private:
    std::optional<bool> next_sign_in_;
    std::vector<PostedScore> posted_;
};

} // namespace platform
