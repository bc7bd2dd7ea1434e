// Three whole matches in a row through the menu, by clicks only: a classic match on a fresh
// install (after its first daily gift), a rival match at a higher stake, and a classic match
// started from the new-game button. After each the stored coins, experience, level, match count and
// win/loss tally are those the rules give for the totals on the end panel.
#include "platform/core/random.h"

#include "progress/app_fixture.h"

#include <string>

namespace {

using Turn = yatzy::GameManager::Turn;

struct Progress {
    std::int64_t coins = 0;
    std::int64_t exp = 0;
    std::int64_t level = 1;
    int plays = 0;
    int tally = 0;
};

class ThreeMatches : public test::AppTest {
protected:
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
        return click("GameManager.roll_button") &&
               wait_for([this] { return enabled("GameManager.roll_button"); }, 3.0);
    }

    // Thirteen turns of the player through the table's controls; the opponent plays its own.
    void play_match() {
        for (int turn = 0; turn < 13; ++turn) {
            SCOPED_TRACE("turn " + std::to_string(turn + 1));
            ASSERT_EQ(gm().turn, Turn::Player);
            ASSERT_TRUE(roll());
            if (turn % 3 == 0) {
                EXPECT_TRUE(click("GameManager.dice_list[" + std::to_string(turn % 5) + "]"));
            }
            ASSERT_TRUE(roll());
            const int category = best_free_cell();
            ASSERT_GE(category, 0);
            ASSERT_TRUE(click(cell(category)));
            ASSERT_TRUE(click("GameManager.play_button"));
            ASSERT_TRUE(wait_for_player_turn());
        }
        ASSERT_TRUE(wait_for([this] { return shown("PopUps.winlost_panel"); }, 1.0));
        advance(0.5);
    }

    // What the end of a match with these totals makes of the progress, worked out here from
    // the rules: 2.5 stakes back for a win or a tie, the total added to the experience, and
    // every level whose L x L x 100 the experience exceeds passed.
    static Progress after(Progress p, int stake, int my, int op) {
        p.plays += 1;
        const bool won = my >= op;
        p.tally += won ? 1 : -1;
        if (won) {
            p.coins += stake * 5 / 2;
        }
        p.exp += my;
        while (p.exp > p.level * p.level * 100) {
            p.exp -= p.level * p.level * 100;
            p.level += 1;
        }
        return p;
    }

    void expect_stored(const Progress& p) {
        EXPECT_EQ(stored("coins"), p.coins);
        EXPECT_EQ(stored("exp"), p.exp);
        EXPECT_EQ(stored("user_level"), p.level);
        EXPECT_EQ(stored("number_of_play"), p.plays);
        EXPECT_EQ(stored("positive_winner"), p.tally);
    }

    // The end panel's own figures, checked against the match, then the progress they make.
    Progress settle(Progress p, int stake) {
        const int my = gm().my_score;
        const int op = gm().op_score;
        EXPECT_EQ(text("PopUps.my_score_text"), std::to_string(my));
        EXPECT_EQ(text("PopUps.op_score_text"), std::to_string(op));
        EXPECT_EQ(shown("PopUps.you_win_text"), my >= op);
        EXPECT_EQ(shown("PopUps.you_lost_text"), my < op);
        EXPECT_EQ(text("PopUps.reward_coin_text"),
                  my >= op ? "+" + std::to_string(stake * 5 / 2) : "0");
        EXPECT_EQ(text("PopUps.reward_exp_text"), "+" + std::to_string(my));
        p = after(p, stake, my, op);
        expect_stored(p);
        // A rating prompt may lie over the end panel; this player answers later.
        if (shown("Rate.rate_panel")) {
            EXPECT_TRUE(click("Rate.rate_later"));
            advance(0.5);
        }
        return p;
    }

    void expect_menu_shows(const Progress& p) {
        EXPECT_EQ(text("Menu.coins_text"), std::to_string(p.coins));
        EXPECT_EQ(text("Menu.level_text"), std::to_string(p.level));
        EXPECT_EQ(text("Menu.exp_text"),
                  std::to_string(p.exp) + "/" + std::to_string(p.level * p.level * 100));
    }
};

TEST_F(ThreeMatches, ThroughTheMenuTheProgressFollowsEveryResult) {
    engine().random().seed(424242);
    backend_.device().set_network(true);
    start_menu();
    Progress p;

    // 1. A classic match on a fresh install: shown 1000, then the first daily gift's coins are
    // added in the first frame, and the stake is taken from that balance.
    SCOPED_TRACE("first match");
    EXPECT_EQ(text("Menu.coins_text"), "1000");
    frames(1);
    p.coins = 1000 + content().daily_gifts[0].value;
    EXPECT_EQ(text("Menu.coins_text"), std::to_string(p.coins));
    ASSERT_TRUE(click("DailyReward.close_gift"));
    ASSERT_TRUE(click("Menu.open_choosing"));
    advance(0.5);
    ASSERT_TRUE(click("Menu.play"));
    ASSERT_EQ(engine().active_scene(), "game");
    p.coins -= 100;
    EXPECT_EQ(stored("coins"), p.coins);
    ASSERT_NO_FATAL_FAILURE(play_match());
    p = settle(p, 100);
    ASSERT_TRUE(click("PopUps.exit"));
    ASSERT_EQ(engine().active_scene(), "menu");
    expect_menu_shows(p);

    // 2. A rival match at 300: the wait, then the stake.
    SCOPED_TRACE("second match");
    ASSERT_TRUE(click("Menu.move_up_bet"));
    ASSERT_TRUE(click("Menu.move_up_bet"));
    ASSERT_TRUE(click("Menu.open_choosing_multi"));
    advance(0.5);
    ASSERT_TRUE(click("Menu.play"));
    EXPECT_TRUE(shown("Menu.loading_panel"));
    EXPECT_EQ(stored("coins"), p.coins);
    ASSERT_TRUE(wait_for([this] { return engine().active_scene() == "game"; }, 10.0));
    EXPECT_TRUE(gm().isMulti);
    p.coins -= 300;
    EXPECT_EQ(stored("coins"), p.coins);
    ASSERT_NO_FATAL_FAILURE(play_match());
    p = settle(p, 300);
    ASSERT_TRUE(click("PopUps.new_game"));
    ASSERT_EQ(engine().active_scene(), "menu");
    expect_menu_shows(p);

    // 3. From the new-game button straight into a classic match at the same stake.
    SCOPED_TRACE("third match");
    EXPECT_TRUE(shown("Menu.card_choose_panel"));
    EXPECT_EQ(text("Menu.bet_text"), "300");
    advance(0.5);
    ASSERT_TRUE(click("Menu.play"));
    ASSERT_EQ(engine().active_scene(), "game");
    EXPECT_FALSE(gm().isMulti);
    p.coins -= 300;
    EXPECT_EQ(stored("coins"), p.coins);
    ASSERT_NO_FATAL_FAILURE(play_match());
    p = settle(p, 300);
    ASSERT_TRUE(click("PopUps.exit"));
    ASSERT_EQ(engine().active_scene(), "menu");
    expect_menu_shows(p);
    EXPECT_EQ(stored("number_of_play"), 3);
}

} // namespace
