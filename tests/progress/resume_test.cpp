// A match saved and taken up again from the menu, as after the app was stopped mid-match: the
// menu scene built afresh over the same store stands for the next start. What the player sees on
// the sheet, the stake and the payout, the opponent's turn and the rival match's look, the
// forfeit of a saved match for a new one, and the save's removal (the turn under way:
// turn_resume_test.cpp).
#include "platform/ui/label.h"
#include "platform/world/mesh_renderer.h"

#include "match/match_save.h"
#include "progress/resume_fixture.h"

#include <array>
#include <string>
#include <vector>

namespace {

using Turn = yatzy::GameManager::Turn;
using test::Resume;

TEST_F(Resume, TheMatchGoesOnWhereItStoodWithoutTakingTheStakeAgain) {
    start_match();
    EXPECT_EQ(stored("coins"), 700);
    play_turn();
    play_turn();
    const std::vector<std::string> saved = table();
    const int my = gm().my_score;
    const int op = gm().op_score;
    // The third turn is under way when the app stops: a roll, a die held, a category chosen.
    roll_and_settle();
    ASSERT_TRUE(click("GameManager.dice_list[0]"));
    ASSERT_TRUE(click(cell(12)));
    const std::array<int, 5> rolled = faces();

    restart();
    EXPECT_EQ(text("Menu.resume_offer.line"), "You " + std::to_string(my) + " \u2013 " +
                                                  std::to_string(op) +
                                                  " Opponent  \u00b7  turn 3 of 13");
    resume();
    frames(2);
    EXPECT_EQ(table(), saved);
    EXPECT_EQ(gm().step, 2);
    EXPECT_EQ(gm().turn, Turn::Player);
    // The roll and the hold stand; the chosen cell is chosen again.
    EXPECT_EQ(gm().count, 1);
    EXPECT_EQ(faces(), rolled);
    EXPECT_TRUE(gm().dice_list[0]->isLocked);
    EXPECT_TRUE(shown("GameManager.dice_list[0].lock_light"));
    EXPECT_TRUE(enabled("GameManager.roll_button"));
    EXPECT_FALSE(enabled("GameManager.play_button"));
    EXPECT_FALSE(text("GameManager.preview_texts[12]").empty());
    EXPECT_EQ(stored("coins"), 700);
    EXPECT_EQ(stored("number_of_play"), 1); // the same match, counted once

    // The match plays on and ends as any other: paid once, and nothing is saved any more. The
    // held die stays as it is through the next roll.
    roll_and_settle();
    EXPECT_EQ(gm().count, 0);
    EXPECT_EQ(gm().dice_list[0]->value, rolled[0]);
    mark(12);
    ASSERT_TRUE(wait_for([this] { return gm().turn == Turn::Player; }, 30.0));
    EXPECT_EQ(gm().step, 3);
    end_match(200, 100);
    EXPECT_EQ(stored("coins"), 700 + 750);
    EXPECT_EQ(stored("match_saved"), 0);
    advance(2.0);
    EXPECT_EQ(stored("coins"), 700 + 750);
    restart();
    EXPECT_FALSE(shown("Menu.resume_offer"));
}

// What the player's turn showed when the app stopped, as a restart must show it again.
TEST_F(Resume, AnOpponentsTurnUnderWayIsPlayedAgain) {
    start_match();
    play_turn();
    roll_and_settle();
    mark(12);
    ASSERT_EQ(gm().turn, Turn::Bot); // the opponent is throwing when the app stops
    const std::vector<std::string> saved = table();

    restart();
    EXPECT_EQ(text("Menu.resume_offer.line").substr(0, 4), "You ");
    resume();
    EXPECT_EQ(table(), saved);
    EXPECT_EQ(gm().turn, Turn::Bot);
    EXPECT_EQ(gm().step, 2);
    EXPECT_FALSE(enabled("GameManager.roll_button"));
    EXPECT_TRUE(shown("GameManager.panel"));
    ASSERT_TRUE(wait_for([this] { return gm().turn == Turn::Player; }, 30.0));
    int op_marks = 0;
    for (int c = 0; c < 13; ++c) {
        op_marks += text("GameManager.main_op_texts[" + std::to_string(c) + "]").empty() ? 0 : 1;
    }
    EXPECT_EQ(op_marks, 2);
    EXPECT_TRUE(enabled("GameManager.roll_button"));
}

// The opponent's turn stopped at a moment (seconds after the turn passed to it) and taken up
// again on a random source seeded afresh: it writes the category and score that the turn would
// have written unstopped, whatever drew from the source before (the emblem's shake after a Yatzy
// bonus, a rival match's waits).
TEST_F(Resume, ARivalMatchResumesAsOneWithItsLooksAndNoWait) {
    store("CardTheme", 12);
    store("bought_card_12", 1);
    start_match("Menu.open_choosing_multi");
    EXPECT_EQ(stored("coins"), 700);
    const auto look = [this] {
        const auto& mine = *gm().dice_list[0]->object().get_component<platform::MeshRenderer>();
        const auto& theirs =
            *gm().op_dice_list[0]->object().get_component<platform::MeshRenderer>();
        return std::vector<std::string>{
            mine.material->texture, theirs.material->texture,
            std::to_string(mine.material->color.r) + std::to_string(mine.material->color.g),
            std::to_string(theirs.material->color.r) + std::to_string(theirs.material->color.g)};
    };
    const std::vector<std::string> drawn = look();
    play_turn();

    // Another game type and stake chosen since do not change the saved match's.
    store("isMulti", 0);
    restart();
    ASSERT_TRUE(click("Menu.move_down_bet"));
    EXPECT_NE(text("Menu.resume_offer.line").find(" Rival "), std::string::npos);
    ASSERT_TRUE(click("Menu.resume_match"));
    frames(1);
    ASSERT_EQ(engine().active_scene(), "game"); // at once: no waiting panel
    EXPECT_TRUE(gm().isMulti);
    EXPECT_EQ(text("GameManager.whose_score"), "THEIR SCORE :");
    EXPECT_EQ(look(), drawn);
    EXPECT_EQ(stored("coins"), 700);
    EXPECT_EQ(stored("bet"), 300); // the payout is the stake it was played for
}

TEST_F(Resume, ANewMatchForfeitsTheSavedOneOnlyOnceConfirmed) {
    start_match();
    play_turn();
    restart();
    ASSERT_TRUE(click("Menu.open_choosing"));
    advance(0.6);
    ASSERT_TRUE(click("Menu.play"));
    advance(0.6);
    EXPECT_EQ(engine().active_scene(), "menu");
    EXPECT_TRUE(shown("Menu.forfeit_panel"));
    EXPECT_FALSE(shown("Menu.card_choose_panel"));
    EXPECT_EQ(stored("coins"), 700);

    // Kept: nothing changes, and the match is still offered.
    ASSERT_TRUE(click("Menu.close_forfeit"));
    advance(0.6);
    EXPECT_FALSE(shown("Menu.forfeit_panel"));
    EXPECT_TRUE(shown("Menu.resume_offer"));
    EXPECT_EQ(stored("match_step"), 1);
    EXPECT_EQ(stored("records_played"), std::nullopt); // not counted while it can be resumed

    // Agreed, but the new match does not start (a rival match's wait cancelled): still saved.
    ASSERT_TRUE(click("Menu.open_choosing_multi"));
    advance(0.6);
    ASSERT_TRUE(click("Menu.play"));
    advance(0.6);
    ASSERT_TRUE(click("Menu.confirm_forfeit"));
    ASSERT_TRUE(shown("Menu.loading_panel"));
    ASSERT_TRUE(click("Menu.close_loading"));
    EXPECT_EQ(stored("match_saved"), 1);
    EXPECT_EQ(stored("match_step"), 1);
    EXPECT_EQ(stored("coins"), 700);
    ASSERT_TRUE(click("Menu.open_choosing"));
    advance(0.6);
    ASSERT_TRUE(click("Menu.play"));
    advance(0.6);
    EXPECT_TRUE(shown("Menu.forfeit_panel")); // asked again
    ASSERT_TRUE(click("Menu.close_forfeit"));
    advance(0.6);

    // Forfeited: a new match, its stake taken, from an empty sheet.
    ASSERT_TRUE(click("Menu.open_choosing"));
    advance(0.6);
    ASSERT_TRUE(click("Menu.play"));
    advance(0.6);
    ASSERT_TRUE(click("Menu.confirm_forfeit"));
    frames(1);
    ASSERT_EQ(engine().active_scene(), "game");
    EXPECT_EQ(stored("coins"), 400);
    EXPECT_EQ(gm().step, 0);
    EXPECT_EQ(text("GameManager.main_my_texts[0]"), "");
    EXPECT_EQ(stored("number_of_play"), 2);
    EXPECT_EQ(stored("match_step"), 0);
    // The match given up counts in the player's records once, as a match left: lost.
    EXPECT_EQ(stored("records_played"), 1);
    EXPECT_EQ(stored("records_won").value_or(0), 0);
}

TEST_F(Resume, LeavingAMatchRemovesItsSave) {
    for (const char* way : {"PopUps.pause_panel.exit", "PopUps.pause_panel.new_game"}) {
        SCOPED_TRACE(way);
        store("new_game_starter", 0);
        start_match();
        play_turn();
        EXPECT_EQ(stored("match_saved"), 1);
        ASSERT_TRUE(click("PopUps.open_pause"));
        advance(0.6);
        ASSERT_TRUE(click(way));
        EXPECT_EQ(stored("match_saved"), 0);
        frames(1);
        EXPECT_EQ(engine().active_scene(), "menu");
        EXPECT_FALSE(shown("Menu.resume_offer"));
        advance(0.6);
    }
}

TEST_F(Resume, AFinishedMatchNotYetSettledIsSettledOnResume) {
    start_match();
    // The opponent's thirteenth mark has landed, and the app stops before the end panel pays.
    for (int i = 0; i < 13; ++i) {
        fill_mine(i, i == 12 ? "30" : "0");
        fill_theirs(i, "0");
    }
    gm().step = 13;
    gm().my_score = 30;
    gm().turn = Turn::Bot;
    gm().change_turn();
    EXPECT_EQ(stored("match_saved"), 1);
    restart();
    resume();
    ASSERT_TRUE(wait_for([this] { return shown("PopUps.winlost_panel"); }, 3.0));
    EXPECT_EQ(stored("coins"), 700 + 750);
    EXPECT_EQ(stored("match_saved"), 0);
    EXPECT_EQ(text("PopUps.my_score_text"), "30");
}

} // namespace
