// A whole match through clicks only, with a fixed seed: the player rolls, holds, chooses the
// best preview and presses play; the opponent plays by itself; the match ends with both sheets
// full and the totals adding up.
#include "platform/core/random.h"
#include "platform/core/scene_object.h"

#include "match/game_fixture.h"

#include <algorithm>
#include <string>

namespace {

using Turn = yatzy::GameManager::Turn;

class WholeMatch : public test::GameSceneTest {
protected:
    // The free category whose preview shows the most (the first on ties).
    int best_free_cell() {
        int best = -1;
        int best_score = -1;
        for (int i = 0; i < 13; ++i) {
            if (!text("GameManager.main_my_texts[" + std::to_string(i) + "]").empty()) {
                continue;
            }
            const int shown =
                std::stoi(text("GameManager.preview_texts[" + std::to_string(i) + "]"));
            if (shown > best_score) {
                best = i;
                best_score = shown;
            }
        }
        return best;
    }

    bool roll() {
        if (!click("GameManager.roll_button")) {
            return false;
        }
        return wait_for([this] { return enabled("GameManager.roll_button"); }, 3.0);
    }

    // Every sheet label of a side, summed; false when one is empty.
    bool sheet_sum(const std::string& list, int& sum) {
        sum = 0;
        for (int i = 0; i < 13; ++i) {
            const std::string t = text("GameManager." + list + "[" + std::to_string(i) + "]");
            if (t.empty()) {
                return false;
            }
            sum += std::stoi(t);
        }
        return true;
    }
};

TEST_F(WholeMatch, PlaysToBothSheetsFullThroughClicksOnly) {
    engine().random().seed(20260105);
    start_game();
    for (int turn = 0; turn < 13; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn + 1));
        ASSERT_EQ(gm().turn, Turn::Player);
        ASSERT_TRUE(roll());
        // Hold the middle die on every other turn and roll again.
        if (turn % 2 == 0) {
            EXPECT_TRUE(click("GameManager.dice_list[2]"));
        }
        ASSERT_TRUE(roll());
        const int category = best_free_cell();
        ASSERT_GE(category, 0);
        EXPECT_TRUE(click(cell(category)));
        ASSERT_TRUE(enabled("GameManager.play_button"));
        EXPECT_TRUE(click("GameManager.play_button"));
        ASSERT_TRUE(wait_for_player_turn());
        EXPECT_EQ(gm().step, turn + 1);
    }

    EXPECT_EQ(gm().step, 13);
    EXPECT_TRUE(gm().check_game_over());
    int mine = 0;
    int theirs = 0;
    ASSERT_TRUE(sheet_sum("main_my_texts", mine));
    ASSERT_TRUE(sheet_sum("main_op_texts", theirs));
    const bool my_bonus = object("GameManager.my_tick").active_self();
    const bool op_bonus = object("GameManager.bot_tick").active_self();
    EXPECT_EQ(gm().my_score, mine + (my_bonus ? 35 : 0) + (gm().player_yatzy ? 100 : 0));
    EXPECT_EQ(gm().op_score, theirs + (op_bonus ? 35 : 0));
    EXPECT_EQ(text("GameManager.my_score_text"), std::to_string(gm().my_score));
    EXPECT_EQ(text("GameManager.op_score_text"), std::to_string(gm().op_score));
    EXPECT_EQ(text("GameManager.bonus_my_sum_text"), std::to_string(gm().my_bonus_score));
    EXPECT_EQ(text("GameManager.bonus_bot_sum_text"), std::to_string(gm().op_bonus_score));
    EXPECT_EQ(my_bonus, gm().my_bonus_score >= 63);
    EXPECT_EQ(op_bonus, gm().op_bonus_score >= 63);

    // The match is over, once, after the opponent's thirteenth mark: the end panel opens and
    // reports one result; no further turn begins.
    advance(0.2);
    EXPECT_TRUE(object("PopUps.winlost_panel").active_self());
    int results = 0;
    for (const auto& e : backend_.analytics().take()) {
        results += e.kind == platform::AnalyticsEvent::Kind::Progression &&
                   e.status != platform::ProgressionStatus::Start;
    }
    EXPECT_EQ(results, 1);
    const int op_before = gm().op_score;
    advance(20.0);
    EXPECT_EQ(gm().turn, Turn::Player);
    EXPECT_EQ(gm().op_score, op_before);
    EXPECT_FALSE(object("GameManager.panel").active_self());
}

} // namespace
