// The player's score sheet: previews after each roll, the rules by which a tap chooses a cell,
// and what a new roll does to a choice.
#include "platform/core/debug_log.h"

#include "match/game_fixture.h"
#include "match/game_manager.h"
#include "match/scoring.h"

#include <gmock/gmock.h>

namespace {

using test::design_names;
using yatzy::chosen_color;

// An unchosen preview is drawn in this colour and the chosen one in chosen_color, so comparing
// with it shows whether a choice has been dropped.
constexpr platform::Color white{1, 1, 1, 1};

// Cells, previews and writers share one index, 0 to 12. preview() does no range check of its own,
// so the tests must stay inside that range.
class ScoreSheet : public test::GameSceneTest {
protected:
    platform::Label& preview(int i) { return *gm().preview_texts[static_cast<std::size_t>(i)]; }
};

TEST_F(ScoreSheet, ATapBeforeTheFirstRollDoesNothing) {
    start_game();
    // Drops what starting the match reported, so the empty check below speaks for the tap alone.
    backend_.analytics().take();
    EXPECT_TRUE(click(cell(12)));
    EXPECT_FALSE(enabled("GameManager.play_button"));
    EXPECT_EQ(preview(12).text, "");
    EXPECT_FALSE(gm().writers[12]->chosen);
    EXPECT_TRUE(design_names(backend_.analytics()).empty());
    // The fallback is 1, so a key never written passes too; what matters is that the ignored tap
    // did not store 0.
    EXPECT_EQ(engine().prefs().get_int("user_first", 1), 1);
}

TEST_F(ScoreSheet, AfterARollFreeCategoriesShowTheirScoreAndFilledOnesNothing) {
    start_game();
    // Filled before the roll, because the previews are worked out when the dice settle.
    fill_mine(3, "12");
    roll_and_settle();
    for (int i = 0; i < 13; ++i) {
        if (i == 3) {
            EXPECT_EQ(preview(i).text, "");
        } else {
            // The expected text comes from the dice actually rolled, so the test holds for any
            // seed.
            EXPECT_EQ(preview(i).text,
                      std::to_string(yatzy::scoring::score_category(gm().dice_values, i)))
                << i;
        }
        EXPECT_EQ(preview(i).color, white);
    }
    // A tap on the filled cell changes nothing.
    EXPECT_TRUE(click(cell(3)));
    EXPECT_EQ(preview(3).text, "");
    EXPECT_FALSE(enabled("GameManager.play_button"));
}

TEST_F(ScoreSheet, TappingASecondCellMovesTheChoice) {
    start_game();
    roll_and_settle();
    backend_.analytics().take();
    EXPECT_TRUE(click(cell(12)));
    EXPECT_TRUE(click(cell(0)));
    EXPECT_FALSE(gm().writers[12]->chosen);
    EXPECT_EQ(preview(12).color, white);
    EXPECT_TRUE(gm().writers[0]->chosen);
    EXPECT_EQ(preview(0).color, chosen_color);
    EXPECT_EQ(preview(0).text, std::to_string(gm().get_one_values(1)));
    EXPECT_EQ(gm().writers[0]->score, gm().get_one_values(1));
    EXPECT_TRUE(enabled("GameManager.play_button"));
    // One event for each tap: moving the choice is reported just as making it is.
    EXPECT_THAT(design_names(backend_.analytics()),
                ::testing::ElementsAre("WritePreview:0False", "WritePreview:0False"));
}

TEST_F(ScoreSheet, OnlyTheFirstChoiceOnTheDevicePulsesPlay) {
    start_game();
    roll_and_settle();
    EXPECT_TRUE(click(cell(12)));
    // The first choice stores 0 here, which is what keeps later choices from pulsing the button.
    EXPECT_EQ(engine().prefs().get_int("user_first", 1), 0);
    advance(0.5);
    EXPECT_NEAR(object("GameManager.play_button").local_scale().x, 1.4f, 0.01f);
    advance(1.6);
    EXPECT_NEAR(object("GameManager.play_button").local_scale().x, 1.0f, 1e-3f);
    // The first pulse stood near 1.4 half a second after its tap and was over by 2.1 s. Looking
    // again half a second after this tap would therefore catch a second pulse at its largest.
    EXPECT_TRUE(click(cell(0)));
    advance(0.5);
    EXPECT_NEAR(object("GameManager.play_button").local_scale().x, 1.0f, 1e-3f);
}

TEST_F(ScoreSheet, RollingAgainDropsTheChoice) {
    start_game();
    roll_and_settle();
    EXPECT_TRUE(click(cell(12)));
    EXPECT_TRUE(click("GameManager.roll_button"));
    // Checked before any time passes: pressing roll disables play at once, not when the dice
    // settle.
    EXPECT_FALSE(enabled("GameManager.play_button"));
    advance(1.8);
    EXPECT_FALSE(gm().writers[12]->chosen);
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(preview(i).color, white) << i;
    }
    EXPECT_FALSE(enabled("GameManager.play_button"));
    // The click returns true even on a disabled button, so only the unchanged step proves that
    // nothing was written.
    EXPECT_TRUE(click("GameManager.play_button")); // disabled: swallowed
    EXPECT_EQ(gm().step, 0);
}

TEST_F(ScoreSheet, WithTheFirstDieHeldATapCountsTheTurningDice) {
    start_game();
    roll_and_settle();
    EXPECT_TRUE(click("GameManager.dice_list[0]"));
    EXPECT_TRUE(click("GameManager.roll_button"));
    advance(0.5); // the other dice are still turning
    EXPECT_TRUE(gm().dice_list[1]->tween.is_active());
    EXPECT_TRUE(click(cell(12)));
    EXPECT_TRUE(gm().writers[12]->chosen);
    // No frame runs between the tap and this line, so both sums come from the same dice even
    // though four are still turning.
    EXPECT_EQ(preview(12).text, std::to_string(gm().get_all_sum()));
    EXPECT_TRUE(enabled("GameManager.play_button"));
    // When the dice settle the previews are recomputed and the choice is dropped; the play
    // button stays enabled but writes nothing.
    advance(1.4);
    // By now 1.9 s have passed since the roll, enough for the dice to settle.
    EXPECT_FALSE(gm().writers[12]->chosen);
    EXPECT_TRUE(enabled("GameManager.play_button"));
    EXPECT_TRUE(click("GameManager.play_button"));
    EXPECT_EQ(gm().step, 0);
    EXPECT_EQ(gm().turn, yatzy::GameManager::Turn::Player);
}

TEST_F(ScoreSheet, NoTapIsTakenDuringAMarkingFlightOrBeforeTheNextTurnsRoll) {
    start_game();
    roll_and_settle();
    EXPECT_TRUE(click(cell(12)));
    EXPECT_TRUE(click("GameManager.play_button"));
    // Waiting longer would let the dice shrink, and this half would then repeat the case tested
    // after the opponent's turn.
    frames(3); // early in the flight: the dice are still large
    EXPECT_GT(gm().dice_list[0]->object().local_scale().x, 0.5f);
    // Emptied after the real choice and the press on play, so the last check covers both refused
    // taps.
    backend_.analytics().take();
    EXPECT_TRUE(click(cell(0)));
    EXPECT_FALSE(gm().writers[0]->chosen);
    EXPECT_FALSE(enabled("GameManager.play_button"));
    ASSERT_TRUE(wait_for_player_turn());
    // The dice are still shrunk at the sheet until the player rolls.
    EXPECT_TRUE(click(cell(0)));
    EXPECT_FALSE(gm().writers[0]->chosen);
    EXPECT_TRUE(design_names(backend_.analytics()).empty());
}

TEST_F(ScoreSheet, ACellWhoseIndexIsOffTheSheetIsIgnored) {
    start_game();
    roll_and_settle();
    // One past the last category, 12. The tap still lands on cell 4, but the writer's own index
    // decides what it would score.
    gm().writers[4]->index = 13;
    engine().log().take();
    EXPECT_TRUE(click(cell(4)));
    EXPECT_FALSE(gm().writers[4]->chosen);
    EXPECT_FALSE(enabled("GameManager.play_button"));
    // The refusal is told in exactly one log line; the log was emptied just before the tap so that
    // nothing else is counted.
    EXPECT_EQ(engine().log().take().size(), 1u);
}

} // namespace
