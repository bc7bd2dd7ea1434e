// The exact chance to win over the last turns: hand-worked positions with one category left on
// each side against opponents whose scores are known (fair and catch-up dice apart), and, against
// the real opponent, play to win never below the coach's play for points.
#include "match/bot_odds.h"
#include "match/coach_table_file.h"
#include "solver/endgame_solver.h"
#include "solver/sheet_masks.h"
#include "solver/value_table.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace {

using namespace yatzy::solver;

constexpr std::uint16_t all = TurnState::all_filled;

using test::all_but;

const ValueTable& points_table() {
    return *test::coach_table();
}

// The last turn's values unrounded (the file's are on a grid of 1/128 point): the references.
const ValueTable& last_turn_values() {
    static const ValueTable table = ValueTable::build_exact(Rules::match, 12);
    return table;
}

// An opponent with only `category` left that scores `fair` on fair dice and `catch_up` on the
// catch-up dice, each a list of (score, chance).
struct KnownOpponent {
    int category;
    Opponent odds;
};

KnownOpponent known_opponent(int category, std::vector<std::pair<int, double>> fair,
                             std::vector<std::pair<int, double>> catch_up) {
    Opponent o;
    o.odds = [=](std::uint16_t) {
        OpponentTurn turn;
        for (const auto& [score, p] : fair) {
            turn.fair.push_back({category, score, p});
        }
        for (const auto& [score, p] : catch_up) {
            turn.catch_up.push_back({category, score, p});
        }
        return turn;
    };
    return {category, o};
}

double solve(const KnownOpponent& o, TurnState player, int lead) {
    EndgameSolver solver(o.odds);
    const OpponentSheet one_left{all_but({o.category}), 63};
    EXPECT_TRUE(solver.add_root(player, one_left, false));
    EXPECT_TRUE(solver.run());
    return solver.chance(player, one_left, false, lead).value_or(-1.0);
}

// Each die not yet showing the face it is kept for gets it within three rolls with this chance.
const double within_three = 1.0 - std::pow(5.0 / 6.0, 3);

TEST(EndgameSolver, OneCategoryLeftAgainstAKnownOpponent) {
    const KnownOpponent ten = known_opponent(12, {{10, 1.0}}, {{10, 1.0}});
    const TurnState yatzy_left{all_but({11}), 63, false};
    // Five alike, the most likely way: the points table's value over 50.
    const double yatzy = last_turn_values().value(yatzy_left) / 50.0;
    EXPECT_NEAR(solve(ten, yatzy_left, -5), yatzy, 1e-6);  // only 50 catches up
    EXPECT_NEAR(solve(ten, yatzy_left, -40), yatzy, 1e-6); // 50 ties, and a tie wins
    EXPECT_NEAR(solve(ten, yatzy_left, -41), 0.0, 1e-12);  // out of reach
    EXPECT_NEAR(solve(ten, yatzy_left, 10), 1.0, 1e-12);   // a 0 still ties
    EXPECT_NEAR(solve(ten, yatzy_left, 9), yatzy, 1e-6);   // a 0 loses by one

    // Large straight against 0 or 40: it wins only while the opponent writes 0.
    const KnownOpponent coin = known_opponent(10, {{0, 0.5}, {40, 0.5}}, {{0, 0.5}, {40, 0.5}});
    const TurnState straight_left{all_but({10}), 63, false};
    const double straight = last_turn_values().value(straight_left) / 40.0;
    EXPECT_NEAR(solve(coin, straight_left, -10), 0.5 * straight, 1e-6);
    EXPECT_NEAR(solve(coin, straight_left, -40), 0.5 * straight, 1e-6);
    EXPECT_NEAR(solve(coin, straight_left, 0), 0.5 + 0.5 * straight, 1e-6);

    // Sixes with 45 in the upper section: three sixes make 18 and the bonus, 53 in all; behind by
    // 20 against a sure 30 that is exactly what it takes. Each die turns six on its own.
    const KnownOpponent thirty = known_opponent(12, {{30, 1.0}}, {{30, 1.0}});
    const TurnState sixes_left{all_but({5}), 45, false};
    double three_or_more = 0.0;
    for (int k = 3; k <= 5; ++k) {
        const double ways = k == 3 ? 10 : k == 4 ? 5 : 1;
        three_or_more += ways * std::pow(within_three, k) * std::pow(1 - within_three, 5 - k);
    }
    EXPECT_NEAR(solve(thirty, sixes_left, -20), three_or_more, 1e-6);
}

TEST(EndgameSolver, TheCatchUpDiceFollowTheLeadAfterThePlayersWrite) {
    // The opponent's Yatzy is 0 on fair dice and 50 on the catch-up dice, which it throws while
    // the player leads by more than 20 once the player has written.
    const KnownOpponent o = known_opponent(11, {{0, 1.0}}, {{50, 1.0}});
    const TurnState chance_left{all_but({12}), 63, false};
    // Ahead by 15: only five ones (a lead of 20) keep the fair dice, and then win; any more and
    // 50 comes against at most 45. So the player plays for five ones.
    EXPECT_NEAR(solve(o, chance_left, 15), std::pow(within_three, 5), 1e-6);
    // Ahead by 20: every write leads by more than 20; only five sixes (30) tie the 50.
    EXPECT_NEAR(solve(o, chance_left, 20), std::pow(within_three, 5), 1e-6);
    // Ahead by 50: nothing can lose.
    EXPECT_NEAR(solve(o, chance_left, 50), 1.0, 1e-12);
}

TEST(EndgameSolver, PlayingToWinIsNeverWorseThanPlayingForPoints) {
    const Opponent opponent = yatzy::bot_odds::opponent(false);
    std::mt19937 random(30);
    int better = 0;
    for (int trial = 0; trial < 6; ++trial) {
        // Two or three categories free on each side, drawn at random, with a reachable upper sum.
        const int free = trial < 4 ? 2 : 3;
        auto draw_free = [&] {
            std::uint16_t filled = all;
            while (13 - std::popcount(static_cast<unsigned>(filled)) < free) {
                filled = static_cast<std::uint16_t>(filled & ~(1u << (random() % 13)));
            }
            return filled;
        };
        TurnState player{draw_free(), 0, false};
        do {
            player.upper = static_cast<std::uint8_t>(random() % 64);
        } while (!is_reachable(player));
        player.yatzy_open = player.is_filled(11) && random() % 2 == 0;
        OpponentSheet them{draw_free(), static_cast<std::uint8_t>(random() % 64)};
        const int lead = static_cast<int>(random() % 101) - 50;

        EndgameSolver to_win(opponent);
        EndgameSolver for_points(opponent, EndgameSolver::most_window, &points_table());
        ASSERT_TRUE(to_win.add_root(player, them, false));
        ASSERT_TRUE(for_points.add_root(player, them, false));
        to_win.run();
        for_points.run();
        // Every lead of the start, not only the drawn one.
        for (int d = lead - 30; d <= lead + 30; ++d) {
            const double win = *to_win.chance(player, them, false, d);
            const double points = *for_points.chance(player, them, false, d);
            ASSERT_GE(win, points - 1e-6) << "trial " << trial << " lead " << d;
            ASSERT_LE(win, 1.0 + 1e-6);
            better += win > points + 1e-6;
        }
    }
    EXPECT_GT(better, 0); // and somewhere it is better
}

} // namespace
