// The playouts of the estimate: each plays the match to its end from the position, the player by
// the coach's holds and categories for points, the opponent by its rules (bot_odds::play_turn).
#include "match/win_estimate.h"

#include "match/bot_choice.h"
#include "match/bot_odds.h"
#include "match/playout_random.h"
#include "solver/endgame_solver.h"
#include "solver/turn_analysis.h"
#include "solver/value_table.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace yatzy {

namespace {

using solver::DiceSpace;
using solver::FaceCounts;

// Each playout's difference stands for a little spread of its own, this share of the whole
// spread (but two points at least): the shape of the playouts (the Yatzy bonus makes two humps)
// without the steps of 400 single outcomes. Checked against the simulator's outcomes
// (docs/simulator.md).
constexpr double smoothing = 0.1;

// Adds n fair dice to the counts.
void throw_dice(FaceCounts& c, int n, PlayoutRandom& random) {
    for (int i = 0; i < n; ++i) {
        ++c[static_cast<std::size_t>(random.range(0, 6))];
    }
}

int throw_of(const FaceCounts& c) {
    return DiceSpace::get().keep_index(c) - DiceSpace::first_throw_keep;
}

// One turn of the player by the coach's choices for points: the points it adds.
int player_turn(const solver::ValueTable& table, solver::TurnState& sheet, PlayoutRandom& random) {
    const solver::TurnAnalysis turn(table, sheet);
    FaceCounts dice{};
    throw_dice(dice, 5, random);
    for (int rolls_left = 2; rolls_left > 0; --rolls_left) {
        const int t = throw_of(dice);
        if (turn.writing_is_best(t, rolls_left)) {
            break;
        }
        const int keep = turn.best_keep(t, rolls_left);
        dice = DiceSpace::get().keep(keep);
        throw_dice(dice, solver::die_count - DiceSpace::get().keep_size(keep), random);
    }
    const int t = throw_of(dice);
    const solver::PlayerWrite w = solver::player_write(sheet, t, turn.best_category(t));
    sheet = w.next;
    return w.gain;
}

int opponent_turn(solver::OpponentSheet& sheet, int lead, bool multi, PlayoutRandom& random) {
    bot_odds::Setup setup;
    setup.filled = sheet.filled;
    setup.step = std::popcount(static_cast<unsigned>(sheet.filled)) + 1;
    setup.multi = multi;
    const solver::OpponentMove m =
        bot_odds::play_turn(setup, lead > bot_choice::catch_up_above, random);
    const solver::OpponentStep step = solver::opponent_step(sheet, m.category, m.score);
    sheet = step.next;
    return step.gain;
}

} // namespace

std::uint64_t key_of(const MatchPosition& p) {
    const std::uint64_t lead = static_cast<std::uint32_t>(p.lead + 1000) & 0xfffu;
    return static_cast<std::uint64_t>(solver::state_index(solver::canonical(p.player))) << 32 |
           static_cast<std::uint64_t>(p.opponent.filled) << 19 |
           static_cast<std::uint64_t>(solver::canonical(p.opponent).upper) << 13 | lead << 1 |
           (p.opponent_to_move ? 1u : 0u);
}

double WinEstimate::chance(int lead, double mean) const {
    if (differences.empty()) {
        // A tie wins: the difference is whole, so half a point on each side of 0 is shared out.
        const double z = (lead + mean - opponent_mean + 0.5) / spread;
        return 0.5 * std::erfc(-z / std::sqrt(2.0));
    }
    const double width = std::max(2.0, smoothing * spread);
    const double shift = lead + (mean - player_mean) + 0.5;
    double sum = 0.0;
    for (float d : differences) {
        sum += std::erfc(-(shift + d) / (width * std::sqrt(2.0)));
    }
    return 0.5 * sum / static_cast<double>(differences.size());
}

WinEstimateWork::WinEstimateWork(const MatchPosition& at, const solver::ValueTable& table,
                                 bool multi)
    : at_(at)
    , table_(&table)
    , multi_(multi) {}

bool WinEstimateWork::run(std::uint64_t budget) {
    std::uint64_t spent = 0;
    while (done_ < playouts) {
        PlayoutRandom random(key_of(at_) * 0x9E3779B97F4A7C15ull +
                             static_cast<std::uint64_t>(done_));
        solver::TurnState player = solver::canonical(at_.player);
        solver::OpponentSheet opponent = solver::canonical(at_.opponent);
        int lead = at_.lead;
        int mine = 0;
        int theirs = 0;
        bool opponent_next = at_.opponent_to_move;
        for (;;) {
            const bool mine_left = !player.is_over();
            const bool theirs_left = opponent.free_count() > 0;
            if (!mine_left && !theirs_left) {
                break;
            }
            if (opponent_next ? !theirs_left : !mine_left) {
                opponent_next = !opponent_next; // a side with a full sheet does not move
            }
            if (opponent_next) {
                const int gain = opponent_turn(opponent, lead, multi_, random);
                theirs += gain;
                lead -= gain;
            } else {
                const int gain = player_turn(*table_, player, random);
                mine += gain;
                lead += gain;
                spent += 30'000; // a turn's backward pass
            }
            opponent_next = !opponent_next;
            spent += 3'000;
        }
        sum_opponent_ += theirs;
        sum_player_ += mine;
        differences_.push_back(static_cast<float>(mine - theirs));
        sum_difference_ += mine - theirs;
        sum_square_ += static_cast<double>(mine - theirs) * (mine - theirs);
        ++done_;
        if (budget != 0 && spent >= budget) {
            break;
        }
    }
    return done_ >= playouts;
}

WinEstimate WinEstimateWork::result() const {
    WinEstimate e;
    const double n = std::max(done_, 1);
    e.opponent_mean = sum_opponent_ / n;
    const double mean = sum_difference_ / n;
    const double variance = std::max(0.0, sum_square_ / n - mean * mean);
    e.spread = std::max(1.0, std::sqrt(variance));
    e.player_mean = sum_player_ / n;
    e.differences = differences_;
    return e;
}

} // namespace yatzy
