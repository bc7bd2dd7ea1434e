// The chance to win against the real opponent: its turn's exact odds against turns played by its
// rules, the exact chance against the win rate of real matches played on from one position with
// the coach's choices, and the estimate before the last turns against the exact chance where
// both are known.
#include "platform/core/random.h"

#include "match/bot_odds.h"
#include "match/coach.h"
#include "match/coach_fixture.h"
#include "match/coach_table_file.h"
#include "match/coach_tables.h"
#include "match/coach_win.h"
#include "match/playout_random.h"
#include "solver/endgame_solver.h"
#include "solver/sheet_masks.h"

#include <cmath>
#include <map>

namespace {

using namespace yatzy;

using test::all_but;

TEST(BotOdds, TheChainAgreesWithTurnsPlayedByTheSameRules) {
    struct Case {
        const char* what;
        bot_odds::Setup setup;
        bool catch_up;
    };

    const Case cases[] = {
        {"single player, fair dice", {all_but({0, 7, 9, 12}), 10, false}, false},
        {"single player, catch-up dice", {all_but({4, 8, 11}), 11, false}, true},
        {"rival game, fair dice", {all_but({5, 6, 10, 12}), 10, true}, false},
        {"early turn, its gates closed", {all_but({0, 1, 2, 3, 4, 5, 6, 7, 12}), 2, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const solver::OpponentTurn odds = bot_odds::turn_odds(c.setup);
        const auto& exact = c.catch_up ? odds.catch_up : odds.fair;
        std::map<std::pair<int, int>, double> played;
        constexpr int turns = 12000;
        PlayoutRandom random(77);
        for (int i = 0; i < turns; ++i) {
            const solver::OpponentMove m = bot_odds::play_turn(c.setup, c.catch_up, random);
            played[{m.category, m.score}] += 1.0 / turns;
        }
        double total = 0.0;
        double distance = 0.0;
        for (const solver::OpponentMove& m : exact) {
            total += m.chance;
            distance += std::abs(m.chance - played[{m.category, m.score}]);
            played.erase({m.category, m.score});
        }
        for (const auto& [move, p] : played) {
            distance += p; // played but never in the odds
        }
        EXPECT_NEAR(total, 1.0, 1e-9);
        EXPECT_LT(distance / 2.0, 0.03); // the total variation distance
    }
}

class CoachWinTest : public test::CoachSceneTest {
protected:
    // The rest of the match with the coach's choices to win, through the table's controls.
    bool play_to_the_end() {
        const solver::ValueTable& table = *CoachTables::table();
        while (!gm().check_game_over()) {
            if (!wait_for([this] { return gm().turn == GameManager::Turn::Player; }, 60.0)) {
                return false;
            }
            for (;;) {
                if (!click("GameManager.roll_button")) {
                    return false;
                }
                wait_for([this] { return !gm().is_rolling(); }, 5.0);
                const CoachAdvice a = Coach::instance->advice(table);
                if (!a.roll_again) {
                    EXPECT_TRUE(click(cell(a.best_category)));
                    EXPECT_TRUE(click("GameManager.play_button"));
                    break;
                }
                for (std::size_t i = 0; i < 5; ++i) {
                    if (gm().dice_list[i]->isLocked != a.hold[i]) {
                        click("GameManager.dice_list[" + std::to_string(i) + "]");
                    }
                }
            }
            if (!wait_for([this] { return gm().turn == GameManager::Turn::Bot; }, 5.0)) {
                return false;
            }
        }
        return wait_for([this] { return gm().turn == GameManager::Turn::Player; }, 60.0);
    }
};

TEST_F(CoachWinTest, TheExactChanceIsTheWinRateOfMatchesPlayedOnFromThePosition) {
    // The last turn of each: the player's Chance against the opponent's Three of a kind, the
    // player 6 behind. A Chance of 27 or more leads by more than 20, and the opponent then throws
    // the catch-up dice.
    const std::vector<int> mine = {12};
    const std::vector<int> theirs = {6};
    constexpr int lead = -6;
    engine().prefs().set_int("opponent_pace", 1);
    endgame(mine, 63, theirs, lead);
    frames(1);
    const std::optional<MatchPosition> start = match_position(gm());
    ASSERT_TRUE(start);
    CoachWin& win = Coach::instance->win(*CoachTables::table());
    win.request(*start);
    const double predicted = win.chance(*start, 0.0)->value;
    ASSERT_GT(predicted, 0.25);
    ASSERT_LT(predicted, 0.75);

    constexpr int matches = 120; // a larger check is the simulator's (docs/simulator.md)
    int won = 0;
    for (int m = 0; m < matches; ++m) {
        engine().random().seed(static_cast<std::uint64_t>(1000 + m));
        endgame(mine, 63, theirs, lead);
        ASSERT_TRUE(play_to_the_end()) << "match " << m;
        won += gm().my_score >= gm().op_score;
    }
    const double rate = static_cast<double>(won) / matches;
    const double error = std::sqrt(predicted * (1.0 - predicted) / matches);
    EXPECT_NEAR(rate, predicted, 3.5 * error) << "won " << won << " of " << matches;
}

TEST(CoachWin, TheWorkerThreadGivesTheSameChancesAsWorkAtOnce) {
    // The last three turns of a match: the player with Fours, Full house and Chance left.
    MatchPosition p;
    p.player = solver::TurnState{all_but({3, 8, 12}), 40, false};
    p.opponent = solver::OpponentSheet{all_but({6, 9, 11}), 63};
    p.lead = -8;
    const auto table = test::coach_table();
    CoachWin at_once(false, table);
    CoachWin::set_synchronous(true);
    at_once.request(p);
    CoachWin::set_synchronous(false);
    CoachWin on_a_worker(false, table);
    on_a_worker.request(p);
    EXPECT_FALSE(on_a_worker.chance(p, 0.0)); // not yet: the worker has the solver
    on_a_worker.finish_work();
    ASSERT_TRUE(on_a_worker.chance(p, 0.0));
    EXPECT_TRUE(on_a_worker.chance(p, 0.0)->exact);
    EXPECT_EQ(on_a_worker.chance(p, 0.0)->value, at_once.chance(p, 0.0)->value);
    // A match that ends while its worker is busy does not wait for the whole solve.
    CoachWin left(false, table);
    left.request(p);
}

TEST(CoachWin, TheEstimateIsNearTheExactChanceWhereBothAreKnown) {
    // Four turns each, where the estimate gives way to the exact chance.
    struct Case {
        std::vector<int> mine;
        std::vector<int> theirs;
        int lead;
    };

    const Case cases[] = {
        {{3, 8, 10, 12}, {0, 6, 9, 11}, -10},
        {{1, 5, 7, 11}, {2, 8, 10, 12}, 15},
        {{0, 4, 9, 12}, {3, 5, 7, 8}, 0},
        {{6, 8, 10, 11}, {1, 6, 9, 12}, -30},
    };
    const solver::ValueTable& table = *test::coach_table();
    double error = 0.0;
    for (const Case& c : cases) {
        MatchPosition p;
        p.player = solver::TurnState{all_but(c.mine), 63, false};
        p.opponent = solver::OpponentSheet{all_but(c.theirs), 63};
        p.lead = c.lead;
        solver::EndgameSolver exact(bot_odds::opponent(false), 4);
        ASSERT_TRUE(exact.add_root(p.player, p.opponent, false));
        exact.run();
        WinEstimateWork estimate(p, table, false);
        estimate.run();
        const double e = estimate.result().chance(p.lead, table.value(p.player));
        const double x = *exact.chance(p.player, p.opponent, false, p.lead);
        EXPECT_NEAR(e, x, 0.12) << "lead " << c.lead;
        error += std::abs(e - x) / std::size(cases);
    }
    EXPECT_LT(error, 0.06);
}

} // namespace
