// A match saved at its turn boundaries and taken up again from the menu, as after the app was
// stopped mid-match: the menu scene built afresh over the same store stands for the next start.
// What the player sees on the sheet, the stake and the payout, the opponent's turn and the rival
// match's look, the forfeit of a saved match for a new one, and the save's removal.
#include "platform/ui/label.h"
#include "platform/world/mesh_renderer.h"

#include "match/dice.h"
#include "match/match_save.h"
#include "progress/app_fixture.h"

#include <string>
#include <vector>

namespace {

using Turn = yatzy::GameManager::Turn;

class Resume : public test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        gift_given_today();
        store("coins", 1000);
        store("bet", 300);
        backend_.device().set_network(true);
    }

    // From the menu into a match of the type's button, through the game-type pop-up.
    void start_match(const char* type = "Menu.open_choosing") {
        start_menu();
        ASSERT_TRUE(click(type));
        advance(0.6);
        ASSERT_TRUE(click("Menu.play"));
        ASSERT_TRUE(wait_for([this] { return engine().active_scene() == "game"; }, 12.0));
        frames(1);
    }

    // One whole turn of each side: a roll, the first free category, the opponent's answer.
    void play_turn() {
        roll_and_settle();
        for (int c = 0; c < 13; ++c) {
            if (text("GameManager.main_my_texts[" + std::to_string(c) + "]").empty()) {
                mark(c);
                break;
            }
        }
        ASSERT_TRUE(wait_for([this] { return gm().turn == Turn::Player; }, 30.0));
    }

    // What the table shows of the match: both sheets, both totals, both upper sums.
    std::vector<std::string> table() {
        std::vector<std::string> t;
        for (const char* list : {"GameManager.main_my_texts", "GameManager.main_op_texts"}) {
            for (int c = 0; c < 13; ++c) {
                t.push_back(text(std::string(list) + "[" + std::to_string(c) + "]"));
            }
        }
        for (const char* label :
             {"GameManager.my_score_text", "GameManager.op_score_text",
              "GameManager.bonus_my_sum_text", "GameManager.bonus_bot_sum_text"}) {
            t.push_back(text(label));
        }
        return t;
    }

    // The app started again: the menu, with the store as it was left.
    void restart() {
        start_menu();
        frames(1);
    }

    void resume() {
        ASSERT_TRUE(shown("Menu.resume_offer"));
        ASSERT_TRUE(click("Menu.resume_match"));
        frames(1);
        ASSERT_EQ(engine().active_scene(), "game");
    }
};

TEST_F(Resume, TheMatchGoesOnFromTheStartOfTheSavedTurnWithoutTakingTheStakeAgain) {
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

    restart();
    EXPECT_EQ(text("Menu.resume_offer.line"), "You " + std::to_string(my) + " \u2013 " +
                                                  std::to_string(op) +
                                                  " Opponent  \u00b7  turn 3 of 13");
    resume();
    EXPECT_EQ(table(), saved);
    EXPECT_EQ(gm().step, 2);
    EXPECT_EQ(gm().turn, Turn::Player);
    EXPECT_EQ(gm().count, 2); // the turn's rolls start again
    EXPECT_TRUE(enabled("GameManager.roll_button"));
    EXPECT_FALSE(enabled("GameManager.play_button"));
    EXPECT_FALSE(gm().dice_list[0]->isLocked);
    EXPECT_EQ(stored("coins"), 700);
    EXPECT_EQ(stored("number_of_play"), 1); // the same match, counted once

    // The match plays on and ends as any other: paid once, and nothing is saved any more.
    play_turn();
    EXPECT_EQ(gm().step, 3);
    end_match(200, 100);
    EXPECT_EQ(stored("coins"), 700 + 750);
    EXPECT_EQ(stored("match_saved"), 0);
    advance(2.0);
    EXPECT_EQ(stored("coins"), 700 + 750);
    restart();
    EXPECT_FALSE(shown("Menu.resume_offer"));
}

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
