// Marking a category: the two phases of the player's and the opponent's mark, the upper-section
// bonus, the Yatzy bonus and the count of five-alike marks.
#include "platform/core/debug_log.h"
#include "platform/ui/image.h"

#include "match/game_fixture.h"

#include <gmock/gmock.h>

namespace {

using Turn = yatzy::GameManager::Turn;
using test::design_names;

// Plays marks through the buttons, or by direct calls where a button would get in the way, and
// compares scores, labels and turn at the press and at the landing 1.4 s later. Random dice are
// replaced after they settle, so each expected score can be worked out from the faces. At the
// press the step, the upper sum and the bonuses change; the category's label, its points and the
// turn follow at the landing. Tests that mark more than once wait for the opponent's turn in
// between.
class Marking : public test::GameSceneTest {};

TEST_F(Marking, ThePlayersMarkCompletes1point4SecondsAfterThePress) {
    start_game();
    roll_and_settle();
    EXPECT_TRUE(click(cell(12)));
    // The dice are random here, so the expected sum is read before the press, while they still
    // show it.
    const std::string sum = std::to_string(gm().get_all_sum());
    EXPECT_TRUE(click("GameManager.play_button"));
    EXPECT_EQ(gm().step, 1);
    EXPECT_FALSE(enabled("GameManager.play_button"));
    EXPECT_FALSE(enabled("GameManager.roll_button"));
    // 83 frames is one short of the landing at 84 frames, or 1.4 s. Label, score and turn must all
    // still be unchanged.
    frames(83); // 1.383 s
    EXPECT_EQ(text("GameManager.main_my_texts[12]"), "");
    EXPECT_EQ(gm().turn, Turn::Player);
    EXPECT_EQ(gm().my_score, 0);
    frames(1); // 1.4 s
    EXPECT_EQ(text("GameManager.main_my_texts[12]"), sum);
    EXPECT_EQ(gm().my_score, std::stoi(sum));
    EXPECT_EQ(text("GameManager.my_score_text"), sum);
    EXPECT_EQ(gm().turn, Turn::Bot);
    EXPECT_TRUE(object("GameManager.panel").active_self());
    EXPECT_EQ(text("GameManager.preview_texts[0]"), "");
    EXPECT_EQ(gm().count, 2);
    // The last die is still shrinking; it reaches 0 at 1.5 s, at the sheet label.
    EXPECT_GT(gm().dice_list[4]->object().local_scale().x, 0.0f);
    frames(6);
    EXPECT_EQ(gm().dice_list[4]->object().local_scale().x, 0.0f);
    const platform::Vec3 at = gm().dice_list[4]->object().position();
    const platform::Vec3 label = object("GameManager.main_my_texts[12]").position();
    EXPECT_NEAR(at.x, label.x, 1e-3f);
    EXPECT_NEAR(at.y, label.y, 1e-3f);
    // The die takes x and y from the label, but its z ends at 0.
    EXPECT_EQ(at.z, 0.0f);
}

TEST_F(Marking, PlayButtonEventsOnlyAtLevelOne) {
    for (int level : {1, 2}) {
        engine().prefs().set_int("user_level", level);
        start_game();
        roll_and_settle();
        EXPECT_TRUE(click(cell(12)));
        // Drops the events of the scene start and the roll, leaving only what the play press
        // sends.
        backend_.analytics().take();
        EXPECT_TRUE(click("GameManager.play_button"));
        const auto names = design_names(backend_.analytics());
        if (level == 1) {
            EXPECT_THAT(names, ::testing::ElementsAre("PlayButton:1False"));
        } else {
            EXPECT_TRUE(names.empty());
        }
    }
}

TEST_F(Marking, FiveAlikeCountsWhateverTheCategory) {
    start_game();
    roll_and_settle();
    set_dice(true, {4, 4, 4, 4, 4});
    mark(12);
    // The count follows the faces, not the category: five fours marked as their sum of 20 still
    // add one.
    EXPECT_EQ(engine().prefs().get_int("total_yatzy", 0), 1);
    EXPECT_EQ(text("GameManager.main_my_texts[12]"), "20");
    EXPECT_FALSE(gm().player_yatzy); // Yatzy was still empty
}

TEST_F(Marking, AScratchWritesZeroAndFillsTheCategory) {
    start_game();
    roll_and_settle();
    set_dice(true, {1, 2, 3, 5, 6});
    mark(11);
    // A scratch writes the text 0 rather than leaving the label empty, because a non-empty label
    // is what marks a category as filled.
    EXPECT_EQ(text("GameManager.main_my_texts[11]"), "0");
    EXPECT_EQ(gm().my_score, 0);
}

TEST_F(Marking, HeldDiceAreReleasedWhenTheyFly) {
    start_game();
    roll_and_settle();
    EXPECT_TRUE(click("GameManager.dice_list[1]"));
    advance(0.2);
    EXPECT_TRUE(gm().dice_list[1]->isLocked);
    EXPECT_TRUE(click(cell(12)));
    EXPECT_TRUE(click("GameManager.play_button"));
    // The hold ends at the press itself, while the lock light still needs its short fade, hence
    // the wait before the next check.
    EXPECT_FALSE(gm().dice_list[1]->isLocked);
    advance(0.15);
    EXPECT_FALSE(object("GameManager.dice_list[1].lock_light").active_self());
}

TEST_F(Marking, UpperBonusShowsAtThePressAndTheCategoryAtTheLanding) {
    start_game();
    // 62 is not enough: no tick.
    gm().my_bonus_score = 56;
    roll_and_settle();
    // Three twos add 6 to the preset 56, which makes 62, one short of the bonus.
    set_dice(true, {2, 2, 2, 1, 3});
    mark(1);
    EXPECT_EQ(gm().my_bonus_score, 62);
    EXPECT_FALSE(object("GameManager.my_tick").active_self());
    EXPECT_EQ(text("GameManager.bonus_my_sum_text"), "62");
    ASSERT_TRUE(wait_for_player_turn());

    roll_and_settle();
    // The single one lifts the upper sum from 62 to 63. The 35 bonus points arrive at the press
    // and the category's own point at the landing, so the total grows by 36.
    set_dice(true, {1, 5, 5, 3, 2});
    EXPECT_TRUE(click(cell(0)));
    const int before = gm().my_score;
    EXPECT_TRUE(click("GameManager.play_button"));
    EXPECT_TRUE(object("GameManager.my_tick").active_self());
    EXPECT_EQ(gm().my_score, before + 35);
    EXPECT_EQ(text("GameManager.my_score_text"), std::to_string(before + 35));
    EXPECT_EQ(text("GameManager.bonus_my_sum_text"), "63");
    advance(1.5);
    EXPECT_EQ(gm().my_score, before + 36);
    ASSERT_TRUE(wait_for_player_turn());

    // Later upper marks add no second bonus.
    roll_and_settle();
    // Four sixes bring the upper sum to 87, still above the limit, yet only their 24 points are
    // added.
    set_dice(true, {6, 6, 6, 6, 1});
    mark(5);
    EXPECT_EQ(gm().my_score, before + 36 + 24);
}

TEST_F(Marking, TheYatzyBonusComesOnceAndNotForTheYatzyCategory) {
    start_game();
    roll_and_settle();
    set_dice(true, {5, 5, 5, 5, 5});
    mark(11); // five alike into Yatzy itself: 50, no bonus
    EXPECT_EQ(gm().my_score, 50);
    EXPECT_FALSE(gm().player_yatzy);
    ASSERT_TRUE(wait_for_player_turn());

    roll_and_settle();
    set_dice(true, {5, 5, 5, 5, 5});
    mark(4);
    EXPECT_TRUE(gm().player_yatzy);
    // Yatzy already holds 50, so five fives in the fifth category earn 100 extra on top of their
    // 25, which makes 175.
    EXPECT_EQ(gm().my_score, 50 + 100 + 25);
    // The emblem grows to 1.5 and shakes about the axis out of the screen.
    advance(0.1);
    EXPECT_GT(object("GameManager.yatzy_transform").local_scale().x, 1.0f);
    ASSERT_TRUE(wait_for_player_turn());
    EXPECT_NEAR(object("GameManager.yatzy_transform").local_scale().x, 1.0f, 1e-4f);

    roll_and_settle();
    set_dice(true, {2, 2, 2, 2, 2});
    mark(12);
    // A third five-alike adds just its sum of 10, because the bonus was already given.
    EXPECT_EQ(gm().my_score, 50 + 100 + 25 + 10);
    // The stored count has no such limit: it includes the Yatzy itself, the bonus mark and this
    // one.
    EXPECT_EQ(engine().prefs().get_int("total_yatzy", 0), 3);
}

TEST_F(Marking, PlayDoesNothingWithoutAChoiceOrOnTheOpponentsTurn) {
    start_game();
    roll_and_settle();
    // Called directly, so that the method's own checks are tested and not the button's disabled
    // state. An unchanged step shows that the call was refused.
    gm().set_marked(); // nothing chosen
    EXPECT_EQ(gm().step, 0);
    EXPECT_TRUE(click(cell(12)));
    fill_mine(12, "9"); // the chosen category got filled meanwhile
    gm().set_marked();
    EXPECT_EQ(gm().step, 0);
    // Empties the cell again, so that the turn is the one reason left for a refusal.
    fill_mine(12, "");
    gm().turn = Turn::Bot;
    gm().set_marked();
    EXPECT_EQ(gm().step, 0);
}

// Passes the turn with the opponent object removed, so its mark can be made by hand with a known
// category and score.
class OpponentMark : public test::GameSceneTest {
protected:
    // The player's first mark, with the opponent taken out so the test marks for it.
    void pass_turn_without_opponent() {
        start_game();
        // Must come before the mark: once the turn passes, a live opponent would start to play and
        // disturb the checks.
        bot().object().destroy();
        roll_and_settle();
        mark(12);
        // A failed assertion here leaves only this helper, and the calling test would carry on.
        ASSERT_EQ(gm().turn, Turn::Bot);
    }
};

TEST_F(OpponentMark, UpperScoreAtTheCallTotalAtTheLanding) {
    pass_turn_without_opponent();
    set_dice(false, {4, 4, 4, 1, 2});
    gm().set_op_marked(3, 12);
    EXPECT_EQ(gm().op_bonus_score, 12);
    EXPECT_EQ(gm().op_score, 0);
    EXPECT_EQ(text("GameManager.bonus_bot_sum_text"), "12");
    frames(83);
    EXPECT_EQ(text("GameManager.main_op_texts[3]"), "");
    frames(1);
    EXPECT_EQ(text("GameManager.main_op_texts[3]"), "12");
    EXPECT_EQ(gm().op_score, 12);
    EXPECT_EQ(text("GameManager.op_score_text"), "12");
    EXPECT_EQ(gm().turn, Turn::Player);
    EXPECT_TRUE(enabled("GameManager.roll_button"));
    EXPECT_FALSE(object("GameManager.panel").active_self());
    EXPECT_EQ(gm().step, 1); // the opponent's mark does not count as a step
}

TEST_F(OpponentMark, TheOpponentsBonusTick) {
    pass_turn_without_opponent();
    // 60 plus the 3 points marked reaches 63, so 35 is added at the call and the 3 at the landing,
    // giving 38.
    gm().op_bonus_score = 60;
    gm().set_op_marked(2, 3);
    EXPECT_TRUE(object("GameManager.bot_tick").active_self());
    EXPECT_EQ(gm().op_score, 35);
    advance(1.5);
    EXPECT_EQ(gm().op_score, 38);
}

TEST_F(OpponentMark, ACategoryOffTheSheetPassesTheTurnWithoutAMark) {
    pass_turn_without_opponent();
    engine().log().take();
    // The sheet's indexes run from 0 to 12, so 13 is the first one off it. The turn returns within
    // the call, with no flight to wait for, and one line is logged.
    gm().set_op_marked(13, 20);
    EXPECT_EQ(gm().turn, Turn::Player);
    EXPECT_EQ(gm().op_score, 0);
    EXPECT_EQ(engine().log().take().size(), 1u);
}

} // namespace
