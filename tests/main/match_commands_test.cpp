// The driver's match commands in process: `score` over every ordered throw, with and without a
// match running, and `set_dice` on a live table, with their errors.
#include "main/driver/driver.h"
#include "match/scoring_reference.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace {

using nlohmann::json;

// Parses the driver's answer without looking at its "ok" flag, so tests can send commands that are
// meant to fail. An answer that is not JSON throws out of json::parse and fails the test.
json ask(yatzy::Driver& d, const std::string& line) {
    return json::parse(d.handle(line));
}

TEST(MatchCommands, ScoreAgreesWithTheRulesForEveryOrderedThrow) {
    yatzy::Driver driver;
    int checked = 0;
    std::array<int, 5> d{};
    // The code is read as a five-digit number in base six, lowest digit first, so the 6^5 = 7776
    // codes give each ordered throw once. Code 7, for example, gives 2 and then 2, then three
    // ones: "score 2 2 1 1 1".
    for (int code = 0; code < 7776; ++code) {
        int rest = code;
        std::string line = "score";
        for (int& v : d) {
            v = rest % 6 + 1;
            rest /= 6;
            line += " " + std::to_string(v);
        }
        const json answer = ask(driver, line);
        ASSERT_TRUE(answer["ok"].get<bool>()) << line;
        const auto expected = test::reference(d);
        ASSERT_EQ(answer["scores"], json(expected)) << line;
        ++checked;
    }
    EXPECT_EQ(checked, 7776);
}

// The lines cover no dice, too few, too many, a face below 1, a face above 6 and a word that is no
// number.
TEST(MatchCommands, ScoreRejectsWhatIsNotFiveFaces) {
    yatzy::Driver driver;
    for (const char* line : {"score", "score 1 2 3 4", "score 1 2 3 4 5 6", "score 0 1 2 3 4",
                             "score 1 2 3 4 7", "score 1 2 x 4 5"}) {
        const json answer = ask(driver, line);
        EXPECT_FALSE(answer["ok"].get<bool>()) << line;
        EXPECT_TRUE(answer.contains("error")) << line;
    }
}

TEST(MatchCommands, SetDiceNeedsARunningMatch) {
    yatzy::Driver driver;
    const json answer = ask(driver, "set_dice player 1 2 3 4 5");
    EXPECT_FALSE(answer["ok"].get<bool>());
    EXPECT_NE(answer["error"].get<std::string>().find("GameManager"), std::string::npos);
}

TEST(MatchCommands, SetDiceSetsASideAndTheSharedValues) {
    yatzy::Driver driver;
    ASSERT_TRUE(ask(driver, "start game")["ok"].get<bool>());
    json answer = ask(driver, "set_dice player 6 5 4 3 1");
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    // Five faces are given but six values come back: the sixth entry stays 0.
    EXPECT_EQ(answer["dice_values"], json({6, 5, 4, 3, 1, 0}));
    // The die turns to its face at once: 4 is (-90, 0, 0).
    EXPECT_NEAR(ask(driver, "get GameManager.dice_list[2]")["rotation"][0].get<float>(), -90.0f,
                1e-3f);
    // The bot's throw replaces the player's in the same dice_values, which the state command then
    // reads back.
    answer = ask(driver, "set_dice bot 2 2 2 2 2");
    EXPECT_EQ(answer["dice_values"], json({2, 2, 2, 2, 2, 0}));
    EXPECT_EQ(ask(driver, "state GameManager")["fields"]["dice_values"], json({2, 2, 2, 2, 2, 0}));
    for (const char* bad :
         {"set_dice player 1 2 3 4", "set_dice both 1 2 3 4 5", "set_dice bot 1 2 3 4 9"}) {
        EXPECT_FALSE(ask(driver, bad)["ok"].get<bool>()) << bad;
    }
    // The refused lines left the twos in place, even the last one, whose first four faces were
    // valid.
    EXPECT_EQ(ask(driver, "state GameManager")["fields"]["dice_values"], json({2, 2, 2, 2, 2, 0}));
}

TEST(MatchCommands, GetOfADieAnswersItsFaceAndItsHold) {
    yatzy::Driver driver;
    ASSERT_TRUE(ask(driver, "start game")["ok"].get<bool>());
    ASSERT_TRUE(ask(driver, "click GameManager.roll_button")["ok"].get<bool>());
    // The throw gets 1.8 s of virtual time before the second die is clicked, and the values are
    // read after that.
    ask(driver, "advance 1.8");
    EXPECT_EQ(ask(driver, "click GameManager.dice_list[1]")["hit"], "GameManager.dice_list[1]");
    const json values = ask(driver, "state GameManager")["fields"]["dice_values"];
    for (int i = 0; i < 5; ++i) {
        const json die = ask(driver, "get GameManager.dice_list[" + std::to_string(i) + "]");
        // The one click must hold die 1 and leave the other four unlocked.
        EXPECT_EQ(die["isLocked"], i == 1) << i;
        EXPECT_EQ(die["value"], values[static_cast<std::size_t>(i)]) << i;
    }
    EXPECT_FALSE(ask(driver, "get GameManager.roll_button").contains("isLocked"));
}

TEST(MatchCommands, StateReadsBothControllers) {
    yatzy::Driver driver;
    EXPECT_FALSE(ask(driver, "state Bot")["ok"].get<bool>()); // no live instance yet
    ASSERT_TRUE(ask(driver, "start game")["ok"].get<bool>());
    const json gm = ask(driver, "state GameManager")["fields"];
    EXPECT_EQ(gm["turn"], "Player");
    EXPECT_EQ(gm["state"], "Playing");
    EXPECT_EQ(gm["count"], 2);
    EXPECT_EQ(gm["step"], 0);
    EXPECT_EQ(gm["dice_values"], json({0, 0, 0, 0, 0, 0}));
    const json bot = ask(driver, "state Bot")["fields"];
    // Compared with an explicit empty array, because a null would not be equal to it.
    EXPECT_EQ(bot["values"], json::array());
    EXPECT_TRUE(bot.contains("temp_value_check"));
}

} // namespace
