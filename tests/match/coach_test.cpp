// The coach in the game scene and the driver: off until switched on (the switch is stored), its
// marks after a roll agree with its advice, the review records what each turn gave away, and the
// driver's `coach` answers with the fields of each decision. The table is the build's own file.
#include "main/driver/driver.h"
#include "match/coach.h"
#include "match/coach_advice.h"
#include "match/coach_fixture.h"
#include "match/coach_table_file.h"
#include "match/coach_tables.h"
#include "match/coach_win.h"
#include "match/game_fixture.h"
#include "progress/pop_ups.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using yatzy::Coach;
using yatzy::CoachTables;

std::shared_ptr<const yatzy::solver::ValueTable> build_table() {
    return test::coach_table();
}

class CoachTest : public test::CoachSceneTest {
protected:
    // The categories marked best.
    std::vector<int> best_marked() {
        std::vector<int> out;
        for (int c = 0; c < 13; ++c) {
            if (worth(c) == "\u2605 BEST") {
                out.push_back(c);
            }
        }
        return out;
    }

    std::array<bool, 5> hold_marks() {
        std::array<bool, 5> shown{};
        for (std::size_t i = 0; i < 5; ++i) {
            shown[i] = object("Coach.hold_marks[" + std::to_string(i) + "]").active_self();
        }
        return shown;
    }

    std::string worth(int c) { return text("Coach.worth_texts[" + std::to_string(c) + "]"); }
};

TEST_F(CoachTest, OffByDefaultAndSwitchedOnFromThePausePanel) {
    start_game();
    roll_and_settle();
    set_dice(true, {6, 2, 6, 6, 6});
    frames(1);
    EXPECT_EQ(hold_marks(), (std::array<bool, 5>{}));
    EXPECT_EQ(worth(12), "");
    EXPECT_EQ(text("Coach.expected_text"), "");

    ASSERT_TRUE(click("PopUps.open_pause"));
    advance(0.5);
    ASSERT_TRUE(click("CoachSwitch.toggle"));
    EXPECT_EQ(engine().prefs().find("coach"), 1);
    EXPECT_EQ(object("CoachSwitch.toggle").get_component_in_children<platform::Label>()->text,
              "COACH: ON");
    ASSERT_TRUE(click("PopUps.close_pause"));
    advance(0.5);

    // Four sixes with two rolls left and the whole sheet free: roll again, holding the sixes;
    // writing any category now gives something away.
    EXPECT_EQ(hold_marks(), (std::array<bool, 5>{true, false, true, true, true}));
    const yatzy::CoachAdvice a = yatzy::advise(gm(), *CoachTables::table());
    EXPECT_TRUE(a.roll_again);
    for (int c = 0; c < 13; ++c) {
        EXPECT_EQ(worth(c).rfind("\u2212", 0), 0u) << c << ": " << worth(c);
    }
    EXPECT_NE(text("Coach.expected_text").find("expected final"), std::string::npos);
    EXPECT_EQ(text("Coach.win_text").rfind("Roll again", 0), 0u) << text("Coach.win_text");

    // Off again: every mark goes.
    ASSERT_TRUE(click("PopUps.open_pause"));
    advance(0.5);
    ASSERT_TRUE(click("CoachSwitch.toggle"));
    EXPECT_EQ(engine().prefs().find("coach"), 0);
    EXPECT_EQ(hold_marks(), (std::array<bool, 5>{}));
    EXPECT_EQ(worth(a.best_category), "");
    EXPECT_EQ(text("Coach.win_text"), "");
}

TEST_F(CoachTest, EachThrowGetsOneVerdictRollAgainOrWrite) {
    struct Case {
        const char* what;
        int rolls;
        std::array<int, 5> dice;
        bool roll_again;
        std::array<bool, 5> hold;
        int write;
    };

    const Case cases[] = {
        {"four sixes, two rolls left: roll on for the fifth",
         1,
         {6, 2, 6, 6, 6},
         true,
         {true, false, true, true, true},
         -1},
        {"five alike at once: write Yatzy", 1, {5, 5, 5, 5, 5}, false, {}, 11},
        {"the last roll: write", 3, {1, 2, 3, 4, 5}, false, {}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine().prefs().set_int("coach", 1);
        start_game();
        for (int r = 0; r < c.rolls; ++r) {
            roll_and_settle();
        }
        set_dice(true, c.dice);
        frames(1);
        const std::string line = text("Coach.win_text");
        if (c.roll_again) {
            EXPECT_EQ(hold_marks(), c.hold);
            EXPECT_TRUE(best_marked().empty()); // no category to write while it says roll
            EXPECT_EQ(line.rfind("Roll again", 0), 0u) << line;
            EXPECT_TRUE(Coach::instance->verdict()->roll_again);
        } else {
            EXPECT_EQ(hold_marks(), (std::array<bool, 5>{})); // no dice to hold while it says write
            EXPECT_EQ(best_marked(), std::vector<int>{c.write});
            EXPECT_EQ(line.rfind("Write " + Coach::instance->category_names[c.write], 0), 0u)
                << line;
            EXPECT_EQ(Coach::instance->verdict()->category, c.write);
        }
    }
}

TEST_F(CoachTest, PlayingToWinItsMarksFollowTheChanceWherePointsWouldDisagree) {
    // Fours and Full house left with 51 in the upper section, 13 behind, 1 5 5 5 6 after the last
    // roll, the opponent with Large straight and Yatzy left. For points, scratch Full house and
    // keep Fours for the bonus; to win, scratch Fours and keep Full house's 25 to catch up.
    engine().prefs().set_int("coach", 1);
    endgame({3, 8}, 51, {10, 11}, -13);
    for (int r = 0; r < 3; ++r) {
        roll_and_settle();
    }
    set_dice(true, {1, 5, 5, 5, 6});
    frames(1);
    Coach& coach = *Coach::instance;
    ASSERT_EQ(coach.mode, yatzy::CoachMode::win); // the default
    const yatzy::CoachAdvice to_win = coach.advice(*CoachTables::table());
    ASSERT_TRUE(to_win.win_exact);
    EXPECT_EQ(to_win.best_category, 3);
    EXPECT_GT(*to_win.category_chances[3], *to_win.category_chances[8] + 0.02);
    EXPECT_EQ(best_marked(), std::vector<int>{3});
    EXPECT_EQ(worth(8), "\u2212" +
                            yatzy::tenths(100.0 * (*to_win.category_chances[3] -
                                                   *to_win.category_chances[8])) +
                            " %");
    EXPECT_EQ(text("Coach.win_text"),
              "Write Fours \u00b7 chance to win " + yatzy::percent(*to_win.win_chance));

    coach.mode = yatzy::CoachMode::points;
    frames(1);
    const yatzy::CoachAdvice for_points = coach.advice(*CoachTables::table());
    EXPECT_EQ(for_points.best_category, 8);
    EXPECT_GT(*for_points.categories[8], *for_points.categories[3]);
    EXPECT_EQ(best_marked(), std::vector<int>{8});
    EXPECT_EQ(worth(3).rfind("\u2212", 0), 0u);
    EXPECT_EQ(worth(3).find('%'), std::string::npos); // points, not chances
}

TEST_F(CoachTest, TheReviewShowsWhatTheLastTurnGaveAway) {
    engine().prefs().set_int("coach", 1);
    start_game();
    for (int c = 0; c < 12; ++c) {
        fill_mine(c);
        fill_theirs(c);
    }
    roll_and_settle();
    set_dice(true, {6, 6, 6, 6, 2});
    // Rolling all five again throws the four sixes away.
    ASSERT_TRUE(click("GameManager.roll_button"));
    advance(1.8);
    set_dice(true, {1, 1, 2, 2, 3});
    mark(12);
    const Coach& coach = *Coach::instance;
    const Coach::TurnRecord& r = coach.turns[0];
    EXPECT_TRUE(r.seen);
    EXPECT_EQ(r.category, 12);
    EXPECT_EQ(r.score, 9);
    EXPECT_GT(r.holds_given_away, 1.0);
    EXPECT_NEAR(r.category_given_away, 0.0, 1e-9); // Chance was the only box left
    EXPECT_NEAR(r.expected_after, 9.0, 1e-4);      // the sheet is full: nothing more to come
    // Level with an opponent that has only Chance left: four sixes were a good part of the win.
    EXPECT_TRUE(r.chance_seen);
    EXPECT_TRUE(r.chance_exact);
    EXPECT_GT(r.chance_given_away, 0.1);

    ASSERT_TRUE(wait_for([this] { return object("CoachReview.open_review").active_self(); }, 40.0));
    advance(1.0);
    ASSERT_TRUE(click("CoachReview.open_review"));
    advance(0.5);
    EXPECT_TRUE(object("CoachReview.review_panel").active_self());
    EXPECT_NE(text("CoachReview.turn_texts[0]").find("Chance 9"), std::string::npos);
    EXPECT_NE(text("CoachReview.summary_text").find("given away"), std::string::npos);
    const std::string lost = "\u2212" + yatzy::tenths(100.0 * r.chance_given_away) + " %";
    EXPECT_NE(text("CoachReview.turn_texts[0]").find(lost), std::string::npos)
        << text("CoachReview.turn_texts[0]");
    EXPECT_NE(text("CoachReview.summary_text").find("Chance to win given away: " + lost.substr(3)),
              std::string::npos)
        << text("CoachReview.summary_text");
    ASSERT_TRUE(click("CoachReview.close_review"));
    advance(0.5);
    EXPECT_FALSE(object("CoachReview.review_panel").active_self());
}

TEST(CoachCommand, AnswersEachDecisionWithItsFields) {
    CoachTables::install(build_table());
    yatzy::Driver driver;
    auto ask = [&](const std::string& line) { return nlohmann::json::parse(driver.handle(line)); };
    EXPECT_FALSE(ask("coach")["ok"].get<bool>()); // no match yet
    ask("prefs set coach 1");
    ask("start game");
    // Before the first roll: the value of a new game, roll all five; the chance to win is an
    // estimate this early, and no throw has a verdict yet.
    nlohmann::json a = ask("coach");
    ASSERT_TRUE(a["ok"].get<bool>()) << a;
    EXPECT_NEAR(a["expected"].get<double>(), build_table()->new_game_value(), 1e-9);
    EXPECT_EQ(a["hold"], nlohmann::json({false, false, false, false, false}));
    EXPECT_EQ(a["categories"].size(), 13u);
    EXPECT_EQ(a["mode"], "win");
    EXPECT_GT(a["win_chance"].get<double>(), 0.5); // this opponent scores far less
    EXPECT_LT(a["win_chance"].get<double>(), 1.0);
    EXPECT_FALSE(a["win_exact"].get<bool>());
    EXPECT_FALSE(a.contains("verdict"));

    ask("click GameManager.roll_button");
    ask("advance 2");
    ask("set_dice player 5 5 5 5 5");
    a = ask("coach");
    EXPECT_EQ(a["hold"], nlohmann::json({true, true, true, true, true}));
    EXPECT_NEAR(a["categories"][11].get<double>(), a["expected"].get<double>(), 1e-6);
    EXPECT_EQ(a["verdict"], "write"); // no roll can better five alike
    EXPECT_EQ(a["write"], 11);
    EXPECT_EQ(a["category_win_chances"].size(), 13u);
    ask("click GameManager.roll_button");
    ask("advance 2");
    ask("click GameManager.roll_button");
    ask("advance 2");
    ask("set_dice player 1 2 3 4 5");
    a = ask("coach");
    EXPECT_FALSE(a.contains("hold"));
    EXPECT_EQ(a["category"], 10); // the large straight
    EXPECT_EQ(a["verdict"], "write");
    ask("click GameManager.writers[10]");
    ask("click GameManager.play_button");
    ask("advance 1.5");
    a = ask("coach"); // the opponent's turn: no decision, Large straight filled
    EXPECT_TRUE(a["categories"][10].is_null());
    EXPECT_FALSE(a.contains("hold"));
    EXPECT_NEAR(a["expected"].get<double>(), 40.0 + build_table()->value({1u << 10, 0, false}),
                1e-4);
    EXPECT_GT(a["win_chance"].get<double>(), 0.5); // the opponent to move, 40 behind
    // The coach on the table kept the turn: the large straight, as it advised.
    const nlohmann::json turn = ask("state Coach")["fields"]["turns"][0];
    EXPECT_TRUE(turn["seen"].get<bool>());
    EXPECT_EQ(turn["category"], 10);
    EXPECT_EQ(turn["best_category"], 10);
    EXPECT_EQ(turn["score"], 40);

    // Set for the most points, the coach answers in that mode.
    ask("prefs set coach_mode 1");
    ask("start game");
    EXPECT_EQ(ask("coach")["mode"], "points");
    CoachTables::reset();
}

} // namespace
