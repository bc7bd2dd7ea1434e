// The coach in the game scene and the driver: off until switched on (the switch is stored), its
// marks after a roll agree with its advice, the review records what each turn gave away, and the
// driver's `coach` answers with the fields of each decision. The table is the build's own file.
#include "main/driver/driver.h"
#include "match/coach.h"
#include "match/coach_advice.h"
#include "match/coach_tables.h"
#include "match/game_fixture.h"
#include "progress/pop_ups.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>

namespace {

using yatzy::Coach;
using yatzy::CoachTables;

std::shared_ptr<const yatzy::solver::ValueTable> build_table() {
    static const auto table = [] {
        std::ifstream in(YATZY_BINARY_DIR "/main/assets/coach_table.bin", std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        std::string error;
        auto t = yatzy::solver::ValueTable::deserialize(bytes, yatzy::solver::Rules::match, error);
        EXPECT_TRUE(t) << error;
        return std::make_shared<const yatzy::solver::ValueTable>(std::move(*t));
    }();
    return table;
}

class CoachTest : public test::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        CoachTables::install(build_table());
    }

    void TearDown() override { CoachTables::reset(); }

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

    // Four sixes with two rolls left and the whole sheet free: hold the sixes.
    EXPECT_EQ(hold_marks(), (std::array<bool, 5>{true, false, true, true, true}));
    const yatzy::CoachAdvice a = yatzy::advise(gm(), *CoachTables::table());
    int best = 0;
    for (int c = 0; c < 13; ++c) {
        if (worth(c) == "\u2605 BEST") {
            ++best;
            EXPECT_EQ(c, a.best_category);
        } else {
            EXPECT_EQ(worth(c).rfind("\u2212", 0), 0u) << c << ": " << worth(c);
        }
    }
    EXPECT_EQ(best, 1);
    EXPECT_NE(text("Coach.expected_text").find("expected final"), std::string::npos);

    // Off again: every mark goes.
    ASSERT_TRUE(click("PopUps.open_pause"));
    advance(0.5);
    ASSERT_TRUE(click("CoachSwitch.toggle"));
    EXPECT_EQ(engine().prefs().find("coach"), 0);
    EXPECT_EQ(hold_marks(), (std::array<bool, 5>{}));
    EXPECT_EQ(worth(a.best_category), "");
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

    ASSERT_TRUE(wait_for([this] { return object("CoachReview.open_review").active_self(); }, 40.0));
    advance(1.0);
    ASSERT_TRUE(click("CoachReview.open_review"));
    advance(0.5);
    EXPECT_TRUE(object("CoachReview.review_panel").active_self());
    EXPECT_NE(text("CoachReview.turn_texts[0]").find("Chance 9"), std::string::npos);
    EXPECT_NE(text("CoachReview.summary_text").find("given away"), std::string::npos);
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
    // Before the first roll: the value of a new game, roll all five.
    nlohmann::json a = ask("coach");
    ASSERT_TRUE(a["ok"].get<bool>()) << a;
    EXPECT_NEAR(a["expected"].get<double>(), build_table()->new_game_value(), 1e-9);
    EXPECT_EQ(a["hold"], nlohmann::json({false, false, false, false, false}));
    EXPECT_EQ(a["categories"].size(), 13u);

    ask("click GameManager.roll_button");
    ask("advance 2");
    ask("set_dice player 5 5 5 5 5");
    a = ask("coach");
    EXPECT_EQ(a["hold"], nlohmann::json({true, true, true, true, true}));
    EXPECT_NEAR(a["categories"][11].get<double>(), a["expected"].get<double>(), 1e-6);
    ask("click GameManager.roll_button");
    ask("advance 2");
    ask("click GameManager.roll_button");
    ask("advance 2");
    ask("set_dice player 1 2 3 4 5");
    a = ask("coach");
    EXPECT_FALSE(a.contains("hold"));
    EXPECT_EQ(a["category"], 10); // the large straight
    ask("click GameManager.writers[10]");
    ask("click GameManager.play_button");
    ask("advance 1.5");
    a = ask("coach"); // the opponent's turn: no decision, Large straight filled
    EXPECT_TRUE(a["categories"][10].is_null());
    EXPECT_FALSE(a.contains("hold"));
    EXPECT_NEAR(a["expected"].get<double>(), 40.0 + build_table()->value({1u << 10, 0, false}),
                1e-4);
    // The coach on the table kept the turn: the large straight, as it advised.
    const nlohmann::json turn = ask("state Coach")["fields"]["turns"][0];
    EXPECT_TRUE(turn["seen"].get<bool>());
    EXPECT_EQ(turn["category"], 10);
    EXPECT_EQ(turn["best_category"], 10);
    EXPECT_EQ(turn["score"], 40);
    CoachTables::reset();
}

} // namespace
