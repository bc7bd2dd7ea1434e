// The opponent's candidate rule, stop value and final choice on worked cases.
#include "match/bot_choice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using yatzy::bot_choice::Situation;

std::array<bool, 13> all_free() {
    std::array<bool, 13> f{};
    f.fill(true);
    return f;
}

// One throw with its expected results: stop is what stop_value returns, index and score are the
// category and points of final_choice. The fields are filled by position, so their order must
// match the table below.
struct Case {
    const char* what;
    int step;
    std::array<int, 5> dice;
    std::array<bool, 13> free;
    bool last_chance;
    int stop;
    int index;
    int score;
};

// A sheet on which just the listed categories are still open.
std::array<bool, 13> only(std::initializer_list<int> open) {
    std::array<bool, 13> f{};
    for (int c : open) {
        f[static_cast<std::size_t>(c)] = true;
    }
    return f;
}

// The reverse of only: the listed categories are written and the rest stay open.
std::array<bool, 13> without(std::initializer_list<int> written) {
    std::array<bool, 13> f = all_free();
    for (int c : written) {
        f[static_cast<std::size_t>(c)] = false;
    }
    return f;
}

TEST(BotChoice, WorkedCases) {
    // In the first case 2+2+2+5+5 makes 16 as three of a kind, less than 25 for the full house. In
    // the tie, 4+4+4+4+2 makes 18 both as three and as four of a kind, and the lower index, 6,
    // wins.
    const std::vector<Case> cases = {
        {"full house beats three of a kind", 1, {2, 2, 2, 5, 5}, all_free(), false, 25, 8, 25},
        {"low three of a kind keeps four of a kind out",
         1,
         {1, 1, 1, 3, 3},
         all_free(),
         false,
         25,
         8,
         25},
        {"a scratch moves from full house to ones", 1, {1, 2, 4, 6, 6}, all_free(), true, 0, 0, 0},
        {"twenty in chance", 1, {1, 2, 5, 6, 6}, all_free(), true, 0, 12, 20},
        {"ties go up the sheet", 3, {4, 4, 4, 4, 2}, all_free(), false, 18, 6, 18},
        {"five fives with yatzy written", 3, {5, 5, 5, 5, 5}, without({11}), false, 25, 4, 25},
        {"no gate from the fifth turn on",
         5,
         {1, 3, 3, 4, 6},
         only({2, 8, 9, 10, 11}),
         false,
         6,
         2,
         6},
        {"only chance left, last throw", 13, {3, 4, 5, 5, 1}, only({12}), true, 18, 12, 18},
        {"only chance left, earlier throw", 13, {3, 4, 5, 5, 1}, only({12}), false, -1, 12, 18},
        {"upper written: the scratch stays in full house",
         9,
         {1, 2, 4, 6, 6},
         without({0, 1, 2, 3, 4, 5, 6, 7}),
         true,
         0,
         8,
         0},
        {"a scratch goes to twos when ones is written",
         1,
         {1, 2, 4, 6, 6},
         without({0}),
         true,
         0,
         1,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Situation s{c.dice, c.step, c.free};
        std::vector<int> values;
        // Must run before final_choice: it fills the empty list with one value per category, and
        // the choice is made from that list. The stop value can differ from the final score: 1 2 5
        // 6 6 stops at 0 but writes 20 in Chance.
        EXPECT_EQ(yatzy::bot_choice::stop_value(s, c.last_chance, values), c.stop);
        EXPECT_EQ(values.size(), 13u);
        const auto choice = yatzy::bot_choice::final_choice(s, values);
        EXPECT_EQ(choice.index, c.index);
        EXPECT_EQ(choice.max_value, c.score);
        EXPECT_EQ(values.size(), 13u);
    }
}

TEST(BotChoice, CandidateGatesOfTheEarlyTurns) {
    const std::array<int, 5> dice = {2, 2, 2, 5, 5};
    // Twelve entries, as Chance is not among them. A -1 bars a category while a 0 is a candidate
    // that scores nothing: the twos count 6, but the pair of fives is barred.
    EXPECT_THAT(yatzy::bot_choice::candidates({dice, 1, all_free()}),
                ElementsAre(-1, 6, -1, -1, -1, -1, 16, 0, 25, 0, 0, 0));
    const std::array<int, 5> low = {1, 1, 1, 3, 3};
    // The three ones give only 1+1+1+3+3 = 9. That stays a candidate, but four of a kind is now
    // barred, where the 16 above left it at 0.
    const auto c = yatzy::bot_choice::candidates({low, 1, all_free()});
    EXPECT_EQ(c[6], 9);
    EXPECT_EQ(c[7], -1);
    // Written categories are never candidates.
    const auto w = yatzy::bot_choice::candidates({dice, 1, without({1, 8})});
    // With both open, the same dice gave 6 and 25 here.
    EXPECT_EQ(w[1], -1);
    EXPECT_EQ(w[8], -1);
}

} // namespace
