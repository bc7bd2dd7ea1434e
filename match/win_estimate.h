// The chance to win before the last turns, estimated: the player's remaining points have the mean
// the coach's table gives for its play for points; what the opponent still scores, and the spread
// of the difference, come from playouts of the rest of the match (the player by the coach's
// choices, the opponent by its own rules with its catch-up dice while the player leads by more than
// 20). The chance is then that of a normal difference: P(lead + mean + 0.5 >= 0). Seeded from the
// position, so a position always gives the same estimate. A value type; the work runs in steps.
#pragma once

#include "solver/opponent.h"
#include "solver/turn_state.h"

#include <cstdint>
#include <vector>

namespace yatzy::solver {
class ValueTable;
}

namespace yatzy {

// A position at a turn boundary: the player to move at its turn's start, or the opponent to move
// just after the player's write. `lead` is the player's total less the opponent's.
struct MatchPosition {
    solver::TurnState player;
    solver::OpponentSheet opponent;
    int lead = 0;
    bool opponent_to_move = false;

    bool operator==(const MatchPosition&) const = default;
};

std::uint64_t key_of(const MatchPosition& p);

struct WinEstimate {
    double opponent_mean = 0.0; // what the opponent still scores, on average
    double spread = 1.0; // the standard deviation of the player's remaining less the opponent's
    double player_mean = 0.0;       // what the player still scores in the playouts, on average
    std::vector<float> differences; // each playout's player's remaining less the opponent's

    // The chance of winning when the player's remaining points have this mean: the playouts'
    // differences moved to that mean, each smoothed over a few points (a tie wins).
    double chance(int lead, double player_mean) const;
};

class WinEstimateWork {
public:
    static constexpr int playouts = 400;

    WinEstimateWork(const MatchPosition& at, const solver::ValueTable& table, bool multi);

    // Plays on for about `budget` elementary steps (0: to the end); true once done.
    bool run(std::uint64_t budget = 0);

    const MatchPosition& position() const { return at_; }

    WinEstimate result() const;

private:
    MatchPosition at_;
    const solver::ValueTable* table_;
    bool multi_;
    int done_ = 0;
    double sum_opponent_ = 0.0;
    double sum_player_ = 0.0;
    double sum_difference_ = 0.0;
    double sum_square_ = 0.0;
    std::vector<float> differences_;
};

} // namespace yatzy
