// The fixture of the tests of a match taken up again: the app from its menu, a match started
// through the game-type pop-up, whole turns played, the table as the player sees it, and the app
// "started again" (the menu scene built afresh over the same store).
#pragma once

#include "match/dice.h"
#include "progress/app_fixture.h"

#include <array>
#include <string>
#include <vector>

namespace test {

class Resume : public AppTest {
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
        ASSERT_TRUE(
            wait_for([this] { return gm().turn == yatzy::GameManager::Turn::Player; }, 30.0));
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

    // The faces of the player's dice.
    std::array<int, 5> faces() {
        std::array<int, 5> f{};
        for (std::size_t i = 0; i < f.size(); ++i) {
            f[i] = gm().dice_list[i]->value;
        }
        return f;
    }
};

} // namespace test
